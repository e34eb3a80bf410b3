// A sample control library for the component tests: one class (the example library's Tavo3dX)
// whose properties are plain stored values, built on the helpers a control uses. Loaded by the
// tests with dlopen, so every call crosses a real module boundary.
#pragma once
#include "platform/com/interfaces.h"

namespace comtest {

// The sample's own vtable interface: the FileName accessors (which fail with error information,
// as a load that cannot find its file does) and triggers for the events a window would raise.
struct ISampleControl : com::IUnknown {
  static constexpr com::GUID kIid = com::MakeGuid("{0C3F6A10-2D4B-4E5F-8A71-B2C3D4E5F601}");
  using Base = com::IUnknown;

  virtual com::HRESULT put_FileName(com::BSTR value) = 0;
  virtual com::HRESULT get_FileName(com::BSTR* value) = 0;
  virtual com::HRESULT Fire(com::DISPID event) = 0;
  // Sends OnKeyPress with *key and keeps the key the sinks leave.
  virtual com::HRESULT PressKey(int16_t* key) = 0;

 protected:
  ~ISampleControl() = default;
};

// The start of a failed FileName put's description (the name follows), and the source every
// failure names.
inline constexpr const char16_t* kSampleSource = u"Tavo3dProj1.Tavo3dX";
inline constexpr const char16_t* kSampleMissingFile = u"找不到文件";

}  // namespace comtest
