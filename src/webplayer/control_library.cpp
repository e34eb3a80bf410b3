/*
 * Builds one immutable description of the control's type library, which the object and the
 * registration both read. A helper fills the fields common to every type; the builder then adds
 * the properties, events, implemented interfaces or enumeration values. Dispatch finds its
 * interface by position in the finished list, while class information is looked up by class
 * identifier.
 */
#include "webplayer/control_library.h"

namespace webplayer {

using namespace com;

namespace {

TypeDesc Type(TYPEKIND kind, const GUID& guid, std::u16string name, std::u16string help, uint16_t flags = 0) {
  TypeDesc t;
  t.kind = kind;
  t.guid = guid;
  t.name = std::move(name);
  t.help = std::move(help);
  t.flags = flags;
  return t;
}

}  // namespace

// Built on the first call and kept in a function-local static, so later calls share one object;
// the const pointer stops callers from changing it.
std::shared_ptr<const TypeLibDesc> ControlLibrary() {
  static const std::shared_ptr<const TypeLibDesc> library = [] {
    auto lib = std::make_shared<TypeLibDesc>();
    lib->guid = kLibraryId;
    lib->name = u"Tavo3dProj1";
    lib->majorVersion = 1;
    lib->minorVersion = 0;
    lib->lcid = 0x0409;
    lib->flags = LIBFLAG_FCONTROL;
    lib->help = u"Tavo3dProj1 Library";

    constexpr uint8_t rw = kRead | kWrite;
    TypeDesc dispatch = Type(TKIND_DISPATCH, kInterfaceId, u"ITavo3dX", u"Dispatch interface for Tavo3dX Control",
                      TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE);
    // The numbers repeat those in dispid, which key the object's handlers, so both must change
    // together. So must the types: a put handler reads the matching VARIANT member directly, such
    // as iVal for Cursor's VT_I2. Negative numbers are the standard stock-property DISPIDs.
    dispatch.properties = {
        {1, u"Visible", VT_BOOL, rw, true},
        {2, u"AutoScroll", VT_BOOL, rw},
        {3, u"AutoSize", VT_BOOL, rw},
        {4, u"AxBorderStyle", VT_I4, rw},
        {5, u"BorderWidth", VT_I4, rw},
        {-518, u"Caption", VT_BSTR, rw},
        {-501, u"Color", VT_I4, rw},
        {-512, u"Font", VT_DISPATCH, rw | kWriteRef},
        {6, u"KeyPreview", VT_BOOL, rw},
        {7, u"PixelsPerInch", VT_I4, rw},
        {8, u"PrintScale", VT_I4, rw},
        {9, u"Scaled", VT_BOOL, rw},
        {10, u"Active", VT_BOOL, kRead, true},
        {11, u"DropTarget", VT_BOOL, rw, true},
        {12, u"HelpFile", VT_BSTR, rw, true},
        {13, u"DoubleBuffered", VT_BOOL, rw, true},
        {14, u"VisibleDockClientCount", VT_I4, kRead, true},
        {-514, u"Enabled", VT_BOOL, rw, true},
        {15, u"Cursor", VT_I2, rw},
        {16, u"FileName", VT_BSTR, rw},
    };

    TypeDesc events = Type(TKIND_DISPATCH, kEventsId, u"ITavo3dXEvents",
                    u"Events interface for Tavo3dX Control");
    // Key travels by reference because the window takes the key back from it after the sinks have
    // run.
    events.methods = {
        {1, u"OnActivate", {}},   {2, u"OnClick", {}},      {3, u"OnCreate", {}},
        {5, u"OnDblClick", {}},   {6, u"OnDestroy", {}},    {7, u"OnDeactivate", {}},
        {11, u"OnKeyPress", {{u"Key", VT_BYREF | VT_I2}}}, {16, u"OnPaint", {}},
    };

    // Registration writes this help text as the class's description in the registry.
    TypeDesc coclass = Type(TKIND_COCLASS, kClassId, u"Tavo3dX", u"Tavo3dX Control",
                     TYPEFLAG_FCANCREATE | TYPEFLAG_FCONTROL);
    coclass.implTypes = {{kInterfaceId, IMPLTYPEFLAG_FDEFAULT},
                         {kEventsId, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE}};

    TypeDesc borderStyle = Type(TKIND_ENUM, MakeGuid("{8B74C2F1-5A2E-4C61-9D3B-7E18F40A62C5}"),
                         u"TxActiveFormBorderStyle", u"");
    // The put of AxBorderStyle accepts 0 to 3, a count held separately in the object's handlers; a
    // fifth style needs both changed.
    borderStyle.values = {{u"afbNone", 0}, {u"afbSingle", 1}, {u"afbSunken", 2}, {u"afbRaised", 3}};
    TypeDesc printScale = Type(TKIND_ENUM, MakeGuid("{8B74C2F2-5A2E-4C61-9D3B-7E18F40A62C5}"), u"TxPrintScale", u"");
    printScale.values = {{u"poNone", 0}, {u"poProportional", 1}, {u"poPrintToFit", 2}};
    TypeDesc mouseButton = Type(TKIND_ENUM, MakeGuid("{8B74C2F3-5A2E-4C61-9D3B-7E18F40A62C5}"), u"TxMouseButton", u"");
    mouseButton.values = {{u"mbLeft", 0}, {u"mbRight", 1}, {u"mbMiddle", 2}};

    // The first three must stay in the order of kInterfaceIndex, kEventsIndex and kClassIndex.
    lib->types = {dispatch, events, coclass, borderStyle, printScale, mouseButton};
    return lib;
  }();
  return library;
}

}  // namespace webplayer
