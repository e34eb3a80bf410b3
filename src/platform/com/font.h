// The font object of the component boundary: a dispatch object with the properties of the
// standard font interface (IFontDisp) that stands for a font its owner keeps (a control's window
// font). Reading a property reads the owner's font at that moment; setting one changes the
// owner's font through the owner, which may refuse. And the reverse: a font read from any
// dispatch object of this boundary that offers those properties by name.
#pragma once
#include <functional>

#include "platform/com/interfaces.h"
#include "platform/draw/types.h"

namespace com {

// The standard font interface's identifier and the DISPIDs of its properties.
inline constexpr GUID kFontDispId = MakeGuid("{BEF6E003-A874-101A-8BBA-00AA00300CAB}");
namespace fontid {
inline constexpr DISPID Name = 0, Size = 2, Bold = 3, Italic = 4, Underline = 5, Strikethrough = 6, Weight = 7,
                        Charset = 8;
}  // namespace fontid

// The properties, with their types:
// - Name (BSTR): the face name.
// - Size (VT_I4): whole points, 1 to kMaxFontPoints (the standard interface's currency value
//   stands for points too). A font set by its pixel height reads as that height in points at 96
//   pixels per inch; setting Size sets the font by points.
// - Bold, Italic, Underline, Strikethrough (VARIANT_BOOL).
// - Weight (VT_I2): 700 for a bold font, 400 otherwise; setting a weight from 600 up makes the
//   font bold, below that not, and is read back as 700 or 400.
// - Charset (VT_I2): 0 to 255.
// A value outside those ranges is refused with E_INVALIDARG and changes nothing.
inline constexpr int kMaxFontPoints = 1638;

// What a font object stands for. `read` fills in the owner's font and says whether the owner is
// still there; `write` hands it a changed font and gives the put's result (S_FALSE when the owner
// refused the change). Once the owner has gone the object keeps the font it last saw, and its
// puts change only that.
struct FontBinding {
  std::function<bool(draw::TFont& font)> read;
  std::function<HRESULT(const draw::TFont& font)> write;
};

// A new font object over `binding`, born with one reference (the caller's).
IDispatch* NewFontObject(FontBinding binding);

// `font` with every property above that `object` offers (found through GetIDsOfNames, read with a
// property get) taken from it; properties it lacks keep what `font` held. A value that cannot be
// converted or lies outside its range fails with its result, and `font` is then left as it was.
HRESULT ReadFontFrom(IDispatch& object, draw::TFont& font);

}  // namespace com
