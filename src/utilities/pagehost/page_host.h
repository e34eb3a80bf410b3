// pagehost: our browser for web courseware pages. It loads a page (a local path, a file://
// address, or an http/https address), shows its title as the window caption and its headings and
// paragraphs as plain text, and hosts each OBJECT's control (the first kMaxControls of them) in a
// site panel of the object's size: the class is found in the registry, its library loaded and the
// object made through its class factory, placed through IInPlaceActivation, and scripted through
// IDispatch, but only as far as the registry marks the class safe: the page's script runs only for
// a class in the category "safe for scripting", its PARAM elements are applied only for one in
// "safe for initialising".
#pragma once
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/object.h"
#include "platform/forms/forms.h"
#include "utilities/pagehost/page_reader.h"

namespace pagehost {

inline constexpr com::GUID kCatidSafeForScripting = com::MakeGuid("{7DD95801-9882-11CF-9FA9-00AA006C42C4}");
inline constexpr com::GUID kCatidSafeForInitializing = com::MakeGuid("{7DD95802-9882-11CF-9FA9-00AA006C42C4}");

// A page as loaded: its bytes and its true address, or why it could not be loaded.
struct LoadedPage {
  bool ok = false;
  std::string bytes;
  std::string address;  // GBK; "file://" + the absolute path (blanks as %20) for a local page
  std::string error;    // GBK
};

// Loads the page named on the command line (GBK). Pages larger than kMaxPageBytes are refused. An http or https address is downloaded through
// the platform's bounded download (needs the Qt application object) into a private temporary
// file, removed afterwards; a file:// address (percent escapes decoded, host empty or localhost)
// or any other text is a local path.
LoadedPage LoadPage(const std::string& target);

// The address of a local page: "file://" and the absolute path, each blank written %20.
std::string LocalPageAddress(const std::string& absolutePath);

// Whether the class's key lists the category under its "Implemented Categories".
bool ClassHasCategory(const com::GUID& classId, const com::GUID& category);

// The object of one class, made as a container makes it: the library named by the class's
// InprocServer32 key is loaded (and kept loaded), its DllGetClassObject gives the factory, the
// factory the object. On failure `error` says why (GBK).
struct CreatedObject {
  com::TComPtr<com::IUnknown> object;
  std::string error;
};
CreatedObject CreateObject(const com::GUID& classId);

// One property put through IDispatch: the name through GetIDsOfNames, the value as the one
// argument named DISPID_PROPERTYPUT. `description` is the exception's description (GBK) when the
// put fails with DISP_E_EXCEPTION.
struct PutOutcome {
  com::HRESULT result = com::S_OK;
  std::string description;
};
PutOutcome PutProperty(com::IDispatch& object, const std::string& name, std::u16string_view value);

// The most controls one page hosts. A courseware page holds one or two; each control costs
// megabytes and time to make, so a page's objects beyond these get no site and no control, only a
// line of the note.
inline constexpr size_t kMaxControls = 16;
// The most texts (headings and paragraphs) one page shows, for the same reason: a label each costs
// time and memory, and a page of 1 MB could hold hundreds of thousands.
inline constexpr size_t kMaxTexts = 1000;

// The page's window: the texts as labels and one site panel per hosted object in page order, in a
// scroll box that fills the window (a page taller or wider than the screen scrolls), and a note
// that tells what was not done and why.
//
// Nothing that takes long runs in one go: the window is shown first, then each step runs in a turn
// of the event loop of its own (a timer's tick), so the window is drawn and answers the user between
// them. Opening a page named on the command line goes: load it (an http page through the platform's
// download, which keeps the events flowing while it waits); read it on a thread of its own; show its
// texts and sites; make one control per step; run the page's script one assignment per step.
class TPageForm : public forms::TForm {
 public:
  // The window of the page named `target` (GBK, as on the command line) before it is loaded: its
  // caption is the target, and a line says that the page is being opened. Open loads it.
  TPageForm(forms::TComponent* owner, std::string target);
  // The window of a page already read, from `address`. StartControls makes its controls.
  TPageForm(forms::TComponent* owner, Page page, std::string address);
  ~TPageForm() override;

  // The window handle that a site panel gives its control as its parent (the panel's widget
  // under the Qt host).
  using WindowOfPanel = std::function<uintptr_t(forms::TPanel&)>;

  // Opens the page named at construction, in the steps above; call it once the window is shown.
  // A page that cannot be loaded is told in a message box and the window closes (Failed()).
  void Open(const WindowOfPanel& windowOf);
  // Makes, sites and activates each hosted object's control, one per step, applies the parameters
  // and runs the page's script as the categories allow. A put that fails with an exception shows
  // its description in a message box. Call it once the window is shown.
  void StartControls(const WindowOfPanel& windowOf);
  // Whether steps remain to be run.
  bool Busy() const;
  // Whether the page could not be loaded.
  bool Failed() const { return failed_; }
  // The page's window was deactivated: every control is deactivated.
  void PageDeactivated();
  // The focus left the control of site `index`: that control is deactivated.
  void ControlLostFocus(size_t index);
  // Releases every control and stops the steps (closing the window does it).
  void ReleaseControls();

  forms::TScrollBox* Content;         // the page: everything below lies in it
  forms::TLabel* Waiting;             // "正在打开网页" and the target, until the page is shown
  std::vector<forms::TLabel*> Texts;
  std::vector<forms::TPanel*> Sites;  // one per hosted object, in page order
  forms::TLabel* Note;                // empty when everything was done
  forms::TTimer* Steps;               // runs the next step

 private:
  struct Site {
    com::TComPtr<com::IUnknown> object;
    com::TComPtr<com::IInPlaceActivation> activation;
    com::TComPtr<com::IDispatch> dispatch;
    bool scriptable = false;
    bool refused = false;  // the script's refusal was noted
  };
  enum class Stage { idle, load, read, controls, script };

  void ShowPage(Page page, std::string address);
  void Layout();
  void AddNote(const std::string& line);
  void Step();
  void Run(Stage stage, const WindowOfPanel& windowOf);
  void Load();
  void StartControl(size_t index);
  bool RunAssignment(const ScriptAssignment& a);
  void Put(com::IDispatch& object, const std::string& name, std::u16string_view value);

  Page page_;
  std::string address_;
  std::vector<Site> controls_;
  Stage stage_ = Stage::idle;
  size_t next_ = 0;  // the next control or assignment
  WindowOfPanel windowOf_;
  std::future<Page> reading_;
  bool failed_ = false;
};

}  // namespace pagehost
