/*
 * Checks the example library's type descriptions as a host would read them, and the registry
 * entries made from them. The tests fetch a type by its index through InfoOf, then walk its
 * functions, implemented types or constants and compare them with fixed expectations; the accessor
 * rows are built from kExpectedProperties. The registration test passes a callback that records
 * the writes in a vector, so no registry is needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "example_library.h"
#include "expected_properties.h"
#include "platform/com/object.h"

using namespace com;
using namespace comtest;

namespace {

// Adopt takes over the reference that the new object starts with, so the pointer's release is the
// last one.
TComPtr<ITypeInfo> InfoOf(size_t index) { return TComPtr<ITypeInfo>::Adopt(NewTypeInfo(ExampleLibrary(), index)); }

// Returns a member's name, or the type's own name for MEMBERID_NIL. The text is copied before the
// BSTR is freed, since the view only points into it. If the call fails, name stays null and the
// result is an empty string.
std::u16string NameOf(ITypeInfo* info, DISPID memid) {
  BSTR name = nullptr;
  EXPECT_EQ(info->GetDocumentation(memid, &name, nullptr), S_OK) << memid;
  std::u16string text(BstrView(name));
  SysFreeString(name);
  return text;
}

// Maps one letter of ExpectedProperty's accessors: 'g' is a get, 'p' a put, and any other letter
// counts as a put by reference.
INVOKEKIND KindOf(char accessor) {
  return accessor == 'g' ? INVOKE_PROPERTYGET : accessor == 'p' ? INVOKE_PROPERTYPUT : INVOKE_PROPERTYPUTREF;
}

}  // namespace

// A host walking the type information finds every accessor in the order of the interface's
// virtual table after IDispatch's seven entries, with its DISPID, kind and hidden flag.
TEST(TypeInfo, AccessorsInVirtualTableOrderWithHiddenFlags) {
  const auto info = InfoOf(kInterfaceIndex);
  TYPEATTR attr;
  ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
  EXPECT_TRUE(attr.guid == IID_ITavo3dX);
  EXPECT_EQ(attr.typekind, TKIND_DISPATCH);
  EXPECT_TRUE(attr.wTypeFlags & TYPEFLAG_FDUAL);
  // Counted in entries, not bytes: IDispatch's 7 plus 39 accessors.
  EXPECT_EQ(attr.cbSizeVft, 46);
  EXPECT_EQ(attr.wMajorVerNum, 1);
  EXPECT_EQ(attr.wMinorVerNum, 0);

  using Row = std::tuple<std::u16string, DISPID, INVOKEKIND, bool, int>;
  std::vector<Row> expected;
  for (const ExpectedProperty& p : kExpectedProperties) {
    for (const char* a = p.accessors; *a; ++a) {
      // The slot comes from the number of rows already present, so the first accessor gets 7 + 0 =
      // 7 and the 39th gets 7 + 38 = 45. Reordering kExpectedProperties or the letters within a
      // row therefore changes the expected slots.
      expected.emplace_back(p.name, p.dispid, KindOf(*a), p.hidden, 7 + static_cast<int>(expected.size()));
    }
  }
  std::vector<Row> seen;
  // Stops here on a wrong count, so that the loop and the later use of seen.back() work on a table
  // of the expected size.
  ASSERT_EQ(attr.cFuncs, expected.size());
  for (uint32_t i = 0; i < attr.cFuncs; ++i) {
    FUNCDESC f;
    ASSERT_EQ(info->GetFuncDesc(i, &f), S_OK);
    seen.emplace_back(NameOf(info.Get(), f.memid), f.memid, f.invkind, (f.wFuncFlags & FUNCFLAG_FHIDDEN) != 0,
                      f.oVft);
  }
  EXPECT_EQ(seen, expected);
  FUNCDESC past;
  // Valid indexes run from 0 to cFuncs - 1, so cFuncs itself is the first that must fail.
  EXPECT_EQ(info->GetFuncDesc(attr.cFuncs, &past), TYPE_E_ELEMENTNOTFOUND);
  EXPECT_EQ(std::get<4>(seen.back()), 45);  // FileName's put is the last of 46 entries
}

TEST(TypeInfo, EventsClassAndEnumerations) {
  // The event interface is dispatch-only: its methods have no virtual table slot.
  const auto events = InfoOf(kEventsIndex);
  TYPEATTR attr;
  ASSERT_EQ(events->GetTypeAttr(&attr), S_OK);
  EXPECT_EQ(attr.cbSizeVft, 0);
  ASSERT_EQ(attr.cFuncs, 8);
  FUNCDESC keyPress;
  // 6 is the position in the function list, while 11 is the DISPID; the two are independent.
  ASSERT_EQ(events->GetFuncDesc(6, &keyPress), S_OK);
  EXPECT_EQ(keyPress.memid, 11);
  EXPECT_EQ(keyPress.invkind, INVOKE_FUNC);
  EXPECT_EQ(keyPress.cParams, 1);
  // The key travels by reference so that a sink can change it for the caller.
  EXPECT_EQ(keyPress.vtValue, VT_BYREF | VT_I2);
  EXPECT_EQ(keyPress.oVft, -1);
  EXPECT_EQ(NameOf(events.Get(), 11), u"OnKeyPress");
  // The first name is the method and the second its parameter, whose id is its position, hence 0
  // for the only one. The odd casing shows that both lookups ignore case.
  const char16_t* names[] = {u"onkeypress", u"KEY"};
  DISPID ids[2];
  EXPECT_EQ(events->GetIDsOfNames(names, 2, ids), S_OK);
  EXPECT_EQ(ids[0], 11);
  EXPECT_EQ(ids[1], 0);

  // The class: its help string, a control that can be created, the interface as default and the
  // events as default source, each reachable as type information.
  const auto coclass = InfoOf(kClassIndex);
  ASSERT_EQ(coclass->GetTypeAttr(&attr), S_OK);
  EXPECT_EQ(attr.typekind, TKIND_COCLASS);
  EXPECT_EQ(attr.wTypeFlags, TYPEFLAG_FCANCREATE | TYPEFLAG_FCONTROL);
  BSTR help = nullptr;
  ASSERT_EQ(coclass->GetDocumentation(MEMBERID_NIL, nullptr, &help), S_OK);
  EXPECT_EQ(BstrView(help), u"Tavo3dX Control");
  SysFreeString(help);
  GUID iid;
  int32_t flags;
  // Index 1 is the event source and index 2 is already past the end, as checked below.
  ASSERT_EQ(coclass->GetImplType(1, &iid, &flags), S_OK);
  EXPECT_TRUE(iid == DIID_ITavo3dXEvents);
  EXPECT_EQ(flags, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE);
  TComPtr<ITypeInfo> source;
  ASSERT_EQ(coclass->GetImplTypeInfo(1, source.Put()), S_OK);
  EXPECT_EQ(NameOf(source.Get(), MEMBERID_NIL), u"ITavo3dXEvents");
  EXPECT_EQ(coclass->GetImplType(2, &iid, &flags), TYPE_E_ELEMENTNOTFOUND);
  GUID sourceIid;
  // The same lookup by class identifier that the sample control's GetGUID uses.
  EXPECT_EQ(DefaultSourceOf(*ExampleLibrary(), CLSID_Tavo3dX, GUIDKIND_DEFAULT_SOURCE_DISP_IID, &sourceIid), S_OK);
  EXPECT_TRUE(sourceIid == DIID_ITavo3dXEvents);

  const auto printScale = InfoOf(4);
  ASSERT_EQ(printScale->GetTypeAttr(&attr), S_OK);
  EXPECT_EQ(attr.typekind, TKIND_ENUM);
  ASSERT_EQ(attr.cVars, 3);
  VARDESC var;
  // Constants are indexed from 0, so 2 is the last of the three.
  ASSERT_EQ(printScale->GetVarDesc(2, &var), S_OK);
  EXPECT_EQ(var.value, 2);
  EXPECT_EQ(NameOf(printScale.Get(), var.memid), u"poPrintToFit");
}

TEST(TypeLibRegistration, WritesTheLibraryAndItsInterfaces) {
  std::vector<std::tuple<std::string, std::string, std::string>> writes;
  RegisterTypeLib(*ExampleLibrary(), "/opt/插件/Tavo3dProj1.ocx",
                  [&](const std::string& key, const std::string& name, const std::string& data) {
                    writes.emplace_back(key, name, data);
                  });
  const std::string lib = "TypeLib\\{8B74C2EA-5A2E-4C61-9D3B-7E18F40A62C5}\\1.0";
  const std::string dual = "Interface\\{8B74C2EB-5A2E-4C61-9D3B-7E18F40A62C5}";
  const std::string events = "Interface\\{8B74C2ED-5A2E-4C61-9D3B-7E18F40A62C5}";
  // An empty name stands for the key's default value. HELPDIR is the library's path without its
  // file name, and the language key is hexadecimal without a leading zero: 409, not 0409. The dual
  // interface and the dispatch-only events get different proxy stub classes, ending the first
  // group in 24 and 20.
  const std::vector<std::tuple<std::string, std::string, std::string>> expected = {
      {lib, "", "Tavo3dProj1 Library"},
      {lib + "\\FLAGS", "", "2"},
      {lib + "\\409\\win32", "", "/opt/插件/Tavo3dProj1.ocx"},
      {lib + "\\HELPDIR", "", "/opt/插件"},
      {dual, "", "ITavo3dX"},
      {dual + "\\ProxyStubClsid", "", "{00020424-0000-0000-C000-000000000046}"},
      {dual + "\\ProxyStubClsid32", "", "{00020424-0000-0000-C000-000000000046}"},
      {dual + "\\TypeLib", "", "{8B74C2EA-5A2E-4C61-9D3B-7E18F40A62C5}"},
      {dual + "\\TypeLib", "Version", "1.0"},
      {events, "", "ITavo3dXEvents"},
      {events + "\\ProxyStubClsid", "", "{00020420-0000-0000-C000-000000000046}"},
      {events + "\\ProxyStubClsid32", "", "{00020420-0000-0000-C000-000000000046}"},
      {events + "\\TypeLib", "", "{8B74C2EA-5A2E-4C61-9D3B-7E18F40A62C5}"},
      {events + "\\TypeLib", "Version", "1.0"},
  };
  // Comparing whole vectors also fixes the order of the writes and rules out extra ones.
  EXPECT_EQ(writes, expected);
}
