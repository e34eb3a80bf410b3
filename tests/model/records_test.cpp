/*
 * Checks how the initialisers turn the engine's current settings into the start values of a new
 * record, and how a few helpers format, read, measure and draw numbers. Most initialisers fill a
 * record the caller has already put in the slot, so a test places one, gives it unlike values,
 * makes the call and then checks both overwritten and untouched fields. The initialisers leave the
 * table counts alone, so a test that needs a record counted raises the count itself. A full table
 * is refused with a message, an unusable slot without one.
 */
#include "model/records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/names.h"
#include "model/reset.h"
#include "recording_engine.h"

namespace model {
namespace {

using testing::MakeEngine;
using testing::RecordingEngine;

// Red goes in the low byte and blue in the third, so Rgb(10, 20, 30) is 0x1E140A. Each part must
// lie in 0 to 255, since nothing masks it and a larger one would spill into its neighbour.
constexpr uint32_t Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

template <class Record>
std::vector<int> ColorOf(const Record& r) {
  return {r.colorR, r.colorG, r.colorB};
}

class InitialiserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first because it puts the current colour back to black; run after the
    // assignments, it would wipe the colour set below.
    clearqj(*e);
    // Settings that differ from the start values, so each field shows where it came from.
    e->curColor = Rgb(10, 20, 30);
    e->labelFontSize = 14;
    e->labelFontName = "黑体";
    e->labelFontStyle = fsBold | fsItalic;
    e->showLabels = 1;
    e->showPointAuxLines = 0;
    e->deviceFontSize = 9;
    e->deviceFontName = "楷体";
    e->deviceFontStyle = fsUnderline;
  }

  std::unique_ptr<RecordingEngine> e = MakeEngine();
};

TEST_F(InitialiserTest, NewDotFillsTheCallersRecordFromTheSettings) {
  e->curPointForm = pfSolid;
  // Each name is taken and its point counted in turn, which uses up the 26 plain letters. The next
  // point is then called A27, and the initialiser splits that into the label A and the subscript
  // 27.
  for (int i = 0; i < 26; ++i) {  // the 27th point shows a subscript
    e->dotPool[i] = std::make_unique<Engine::dot>();
    e->dotPool[i]->name = *NextDotName(*e);
    ++e->dotCount;
  }
  // d refers to the slot's pointer, not to the record. Had NewDot put a new record in the slot, d
  // would show that one and the 7 in spareInt would be gone, so the later checks also prove that
  // it fills in place.
  auto& d = e->dotPool[26] = std::make_unique<Engine::dot>();
  // Fields the initialiser leaves as the caller set them.
  d->spareInt = 7;
  d->transformMode = 3;
  d->labelLeft = 11;
  d->labelBottom = 12;
  // Fields it must overwrite.
  d->x = 5;
  d->derivation = pdMidpoint;
  d->parent1Type = otPoint;
  d->parent1Name = "P";
  d->param4 = "k";
  d->position = 3;
  d->visible = 0;
  d->animated = 1;
  d->deleted = 1;

  ASSERT_TRUE(NewDot(*e, 26));

  EXPECT_EQ(d->name, "A27");
  EXPECT_EQ(d->labelText, "A");
  EXPECT_EQ(d->labelSub, "27");
  EXPECT_EQ(d->labelFontSize, 14);
  EXPECT_EQ(d->labelFontName, "黑体");
  EXPECT_EQ(d->labelFontStyle, fsBold | fsItalic);
  EXPECT_EQ(d->labelShown, 1);
  EXPECT_EQ(d->position, 0.0f);
  EXPECT_EQ(d->spareReal1, 6.0f);
  EXPECT_EQ(d->spareReal2, 5.495f);
  EXPECT_EQ(d->x, 0.0f);
  EXPECT_EQ(ColorOf(*d), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(d->derivation, pdFree);
  EXPECT_EQ(d->parent1Type, 0);
  EXPECT_EQ(d->parent1Name, "");
  EXPECT_EQ(d->param4, "");
  EXPECT_EQ(d->visible, 1);
  EXPECT_EQ(d->defined, 1);
  EXPECT_EQ(d->pointForm, pfSolid);
  EXPECT_EQ(d->animated, 0);
  EXPECT_EQ(d->auxLinesShown, 0);
  EXPECT_EQ(d->deleted, 0);

  EXPECT_EQ(d->spareInt, 7);
  EXPECT_EQ(d->transformMode, 3);
  EXPECT_EQ(d->labelLeft, 11);
  EXPECT_EQ(d->labelBottom, 12);
  // The initialiser does not count the point.
  EXPECT_EQ(e->dotCount, 26);
}

TEST_F(InitialiserTest, NewLineAllocatesAndFillsFromTheSettings) {
  e->curLineForm = lfDot;
  e->curLineWidth = 3;
  // Slot 0 is empty here: NewLine makes the record itself, where NewDot refuses a slot without
  // one.
  ASSERT_TRUE(NewLine(*e, 0));
  const auto& l = e->linePool[0];
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->name, "线A");
  EXPECT_EQ(l->labelText, "线A");
  EXPECT_EQ(l->labelSub, "");
  EXPECT_EQ(l->labelFontName, "黑体");
  EXPECT_EQ(l->labelFontStyle, fsBold | fsItalic);
  EXPECT_EQ(l->labelShown, 1);
  EXPECT_EQ(l->kind, lkSegment);
  EXPECT_EQ(l->derivation, ldTwoPoints);
  EXPECT_EQ(l->end1Name, "");
  EXPECT_EQ(ColorOf(*l), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(l->labelPos, 0.5f);
  EXPECT_EQ(l->spareReal, -6.0f);
  EXPECT_EQ(l->lineForm, lfDot);
  EXPECT_EQ(l->width, 3);
  EXPECT_EQ(l->startArrow, 0);
  EXPECT_EQ(l->endArrow, 0);
  EXPECT_EQ(e->lineCount, 0);
}

TEST_F(InitialiserTest, LineFormOutsideTheSixCountsAsAutomatic) {
  const struct {
    int chosen, expected;
  } cases[] = {{lfAuto, lfAuto}, {lfSolid, lfSolid}, {lfDashDotDot, lfDashDotDot}, {6, lfAuto}, {-1, lfAuto}};
  for (const auto& c : cases) {
    e->curLineForm = c.chosen;
    // The same slot is filled again on each pass, so an occupied slot is no reason for NewLine to
    // refuse. It also lies beyond lineCount, which is 0.
    ASSERT_TRUE(NewLine(*e, 5));
    EXPECT_EQ(e->linePool[5]->lineForm, c.expected) << c.chosen;
  }
}

TEST_F(InitialiserTest, PlanesAndCirclesAndDevicesAndPrograms) {
  e->mianPool[0] = std::make_unique<Engine::mian>();
  e->mianPool[0]->vertexCount = 4;
  e->mianPool[0]->filled = 1;
  e->mianPool[0]->kind = pkPolygon;
  ASSERT_TRUE(NewMian(*e, 0));
  const Engine::mian& m = *e->mianPool[0];
  EXPECT_EQ(m.name, "面A");
  EXPECT_EQ(m.kind, pkCoordinate);
  EXPECT_EQ(m.filled, 0);
  EXPECT_EQ(m.vertexCount, 0);
  EXPECT_EQ(m.defined, 1);
  EXPECT_EQ(m.visible, 1);
  EXPECT_EQ(ColorOf(m), (std::vector<int>{10, 20, 30}));

  e->yuanPool[0] = std::make_unique<Engine::yuan>();
  e->yuanPool[0]->point1Name = "P";
  e->yuanPool[0]->angleStep = 0.05f;
  ASSERT_TRUE(NewYuan(*e, 0));
  const Engine::yuan& y = *e->yuanPool[0];
  EXPECT_EQ(y.name, "圆A");
  EXPECT_EQ(y.kind, 0);
  EXPECT_EQ(y.point1Name, "");
  EXPECT_EQ(y.angleStep, 0.1f);
  EXPECT_EQ(y.labelText, "圆A");
  EXPECT_EQ(y.labelFontSize, 14);
  EXPECT_EQ(y.labelShown, 1);
  EXPECT_EQ(y.labelPos, 30);
  EXPECT_EQ(ColorOf(y), (std::vector<int>{10, 20, 30}));

  e->fxblPool[0] = std::make_unique<Engine::fxbl>();
  Engine::fxbl& f = *e->fxblPool[0];
  // These values belong to the command that creates the device and must survive, so they can be
  // set before the initialiser runs. The kind and text below are replaced.
  f.right = 50;
  f.captionDx = 20;
  f.spareInt = 100;
  f.defined = 1;
  f.kind = dkButton;
  f.text = "x";
  ASSERT_TRUE(NewFxbl(*e, 0));
  EXPECT_EQ(f.name, "辅A");
  EXPECT_EQ(f.kind, dkTextBox);
  EXPECT_EQ(f.text, "");
  EXPECT_EQ(f.boundVar, -1);
  EXPECT_EQ(f.inactive, 0);
  EXPECT_EQ(ColorOf(f), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(f.fontName, "楷体");
  EXPECT_EQ(f.fontSize, 9);
  EXPECT_EQ(f.fontStyle, fsUnderline);
  EXPECT_EQ(f.framed, 0);
  EXPECT_EQ(f.visible, 1);
  // Left to the creating command.
  EXPECT_EQ(f.right, 50.0f);
  EXPECT_EQ(f.captionDx, 20);
  EXPECT_EQ(f.spareInt, 100);
  EXPECT_EQ(f.defined, 1);
  EXPECT_EQ(e->fxblCount, 0);

  // Programs 0 and 1 exist after the reset.
  e->cxPool[2] = std::make_unique<Engine::cx>();
  e->cxPool[2]->kind = prMoveEvent;
  e->cxPool[2]->textLineCount = 3;
  e->cxPool[2]->deviceName = "辅A";
  ASSERT_TRUE(NewCx(*e, 2));
  const Engine::cx& c = *e->cxPool[2];
  // The reset put the program name counter back to -1, but the two event programs still hold 程序A
  // and 程序B, so the next name is 程序C.
  EXPECT_EQ(c.name, "程序C");
  EXPECT_EQ(c.textLineCount, 0);
  EXPECT_EQ(c.kind, prClickEvent);
  EXPECT_EQ(c.spareInt, 10);
  EXPECT_EQ(c.deviceName, "");
  EXPECT_EQ(e->cxCount, 2);

  EXPECT_TRUE(e->messages.empty());
}

TEST_F(InitialiserTest, ABlackCurrentColourGivesPlanesDarkBlue) {
  // Only the plane swaps black for 0, 0, 200; the point, line and circle stay at 0, 0, 0. The
  // second row marks the edge of the rule: a colour with just 1 in blue is not black and passes
  // unchanged.
  const struct {
    uint32_t current;
    std::vector<int> point, plane;
  } cases[] = {
      {Rgb(0, 0, 0), {0, 0, 0}, {0, 0, 200}},
      {Rgb(0, 0, 1), {0, 0, 1}, {0, 0, 1}},
      {Rgb(255, 0, 0), {255, 0, 0}, {255, 0, 0}},
  };
  for (const auto& c : cases) {
    e->curColor = c.current;
    e->dotPool[0] = std::make_unique<Engine::dot>();
    e->mianPool[0] = std::make_unique<Engine::mian>();
    e->yuanPool[0] = std::make_unique<Engine::yuan>();
    ASSERT_TRUE(NewDot(*e, 0) && NewLine(*e, 0) && NewMian(*e, 0) && NewYuan(*e, 0));
    EXPECT_EQ(ColorOf(*e->dotPool[0]), c.point);
    EXPECT_EQ(ColorOf(*e->linePool[0]), c.point);
    EXPECT_EQ(ColorOf(*e->yuanPool[0]), c.point);
    EXPECT_EQ(ColorOf(*e->mianPool[0]), c.plane);
  }
}

TEST_F(InitialiserTest, NewBlClearsOnlyTheObjectReferences) {
  // Item 3 lies beyond the single variable a reset leaves, and NewBl clears it all the same, so
  // the variable count does not limit it.
  Engine::bl& v = e->vars.items[3];
  v.obj1Type = otPoint;
  v.obj1Name = "A";
  v.obj2Type = otLine;
  v.obj2Name = "线A";
  v.obj3Type = otPoint;
  v.obj3Name = "B";
  v.name = "k";
  v.expression = "1+1";
  NewBl(*e, 3);
  EXPECT_EQ(v.obj1Type + v.obj2Type + v.obj3Type, 0);
  EXPECT_EQ(v.obj1Name + v.obj2Name + v.obj3Name, "");
  EXPECT_EQ(v.name, "k");
  EXPECT_EQ(v.expression, "1+1");
  NewBl(*e, 100);  // outside the table: nothing
}

TEST_F(InitialiserTest, RefusalFillsAndAllocatesNothing) {
  // The slot holds a usable record, so it is the count of 994 that makes NewDot refuse. The name
  // stays empty, which shows that the count is checked before anything is filled.
  e->dotCount = 994;
  e->dotPool[994] = std::make_unique<Engine::dot>();
  EXPECT_FALSE(NewDot(*e, 994));
  EXPECT_EQ(e->dotPool[994]->name, "");

  e->lineCount = 996;
  // The limit has to be tested before the allocation, or a refused line would leave a record
  // behind in slot 996, just below the fixed axes.
  EXPECT_FALSE(NewLine(*e, 996));
  EXPECT_EQ(e->linePool[996], nullptr);

  e->cxCount = 999;
  e->cxPool[999] = std::make_unique<Engine::cx>();
  EXPECT_FALSE(NewCx(*e, 999));
  EXPECT_EQ(e->cxPool[999]->name, "");

  EXPECT_EQ(e->messages, (std::vector<std::string>{"点已经用完,不能再用点", "线已经用完,不能再用线",
                                                   "程序已经用完,不能再用"}));
  EXPECT_EQ(e->dotNameCounter, -1);
  EXPECT_EQ(e->lineNameCounter, -1);
}

TEST_F(InitialiserTest, ASlotWithoutARecordTakesNoName) {
  // Slot 0 is inside the table but empty, and the other two lie just outside it at either end.
  // NewLine is tried below with the outer two alone, since an empty slot is its normal case.
  const int slots[] = {0, -1, kTableSize};
  for (int slot : slots) {
    EXPECT_FALSE(NewDot(*e, slot)) << slot;
    EXPECT_FALSE(NewMian(*e, slot)) << slot;
    EXPECT_FALSE(NewFxbl(*e, slot)) << slot;
  }
  EXPECT_FALSE(NewLine(*e, -1));
  EXPECT_FALSE(NewLine(*e, kTableSize));
  EXPECT_EQ(e->dotNameCounter, -1);
  EXPECT_EQ(e->lineNameCounter, -1);
  EXPECT_TRUE(e->messages.empty());
}

// The fixed objects take the initialisers' defaults under the start settings.
TEST(FixedObjectsTest, TakeTheInitialiserDefaults) {
  auto e = MakeEngine();
  e->CreateFixedObjects();

  const Engine::dot& origin = *e->dotPool[kOriginSlot];
  EXPECT_EQ(origin.name, "原点");
  EXPECT_EQ(origin.labelText, "A");
  EXPECT_EQ(origin.labelShown, 0);
  EXPECT_EQ(origin.labelFontName, "宋体");
  EXPECT_EQ(origin.labelFontSize, 10);
  EXPECT_EQ(origin.pointForm, pfHollow);
  EXPECT_EQ(origin.auxLinesShown, 1);
  EXPECT_EQ(origin.spareReal2, 5.495f);
  EXPECT_EQ(ColorOf(origin), (std::vector<int>{0, 0, 0}));

  for (int slot : {kAxisXSlot, kAxisYSlot, kAxisZSlot}) {
    SCOPED_TRACE(slot);
    const Engine::line& axis = *e->linePool[slot];
    // The three axes carry the label of a first line, so making one does not move the naming on
    // for the next.
    EXPECT_EQ(axis.labelText, "线A");
    EXPECT_EQ(axis.lineForm, lfAuto);
    EXPECT_EQ(axis.width, 1);
    EXPECT_EQ(axis.labelShown, 0);
    EXPECT_EQ(axis.labelFontName, "宋体");
    EXPECT_EQ(ColorOf(axis), (std::vector<int>{0, 0, 0}));
  }
  EXPECT_EQ(e->linePool[kAxisYSlot]->name, "坐标轴Y");
  EXPECT_EQ(e->linePool[kAxisYSlot]->y2, 40.0f);

  for (int slot : {kTempPlaneSlot, kPlaneXYSlot, kPlaneXZSlot, kPlaneYZSlot}) {
    SCOPED_TRACE(slot);
    const Engine::mian& plane = *e->mianPool[slot];
    EXPECT_EQ(ColorOf(plane), (std::vector<int>{0, 0, 200}));
    EXPECT_EQ(plane.filled, 0);
    EXPECT_EQ(plane.visible, 1);
    EXPECT_EQ(plane.defined, 1);
  }
  EXPECT_EQ(e->mianPool[kTempPlaneSlot]->kind, pkTemporary);
  EXPECT_EQ(e->mianPool[kPlaneXZSlot]->name, "XZ面");
}

TEST(FixedObjectsTest, AreMadeEvenWhenEveryGeneratorWouldRefuse) {
  auto e = MakeEngine();
  // At these counts the initialisers refuse, which would leave the model without its origin, axes
  // and planes, so making the fixed objects must not depend on the counts.
  e->dotCount = 994;
  e->lineCount = 996;
  e->mianCount = 996;
  e->dotNameCounter = 5;
  e->CreateFixedObjects();
  EXPECT_EQ(e->dotPool[kOriginSlot]->name, "原点");
  EXPECT_EQ(e->linePool[kAxisZSlot]->name, "坐标轴Z");
  EXPECT_EQ(e->mianPool[kPlaneYZSlot]->name, "YZ面");
  EXPECT_TRUE(e->messages.empty());
  EXPECT_EQ(e->dotNameCounter, 5);
}

TEST(ScreenDistanceTest, IsTheEuclideanDistance) {
  EXPECT_EQ(ScreenDistance(0, 0, 3, 4), 5.0f);
  EXPECT_EQ(ScreenDistance(3, 4, 0, 0), 5.0f);
  EXPECT_EQ(ScreenDistance(-1, 2, -1, 2), 0.0f);
  EXPECT_EQ(ScreenDistance(0, 0, 1, 1), static_cast<float>(std::sqrt(2.0)));
}

TEST(FormatValueTest, FixedNotationWithTheGivenDecimals) {
  // The decimals are held to 0 through 10, so -3 acts as 0 and 12 as 10. Rounding to zero keeps
  // the sign: -0.004 with two decimals gives -0.00.
  const struct {
    double value;
    int decimals;
    std::string text;
  } cases[] = {
      {1.23456, 2, "1.23"},
      {1.23456, 10, "1.2345600000"},
      {1.23456, 12, "1.2345600000"},  // more than 10 counts as 10
      {1.23456, 0, "1"},
      {1.23456, -3, "1"},
      {2.675, 2, "2.67"},  // the double just below 2.675
      {0.125, 2, "0.12"},  // an exact half rounds to even
      {-1.5, 0, "-2"},
      {-0.004, 2, "-0.00"},
      {1e20, 1, "100000000000000000000.0"},
      {static_cast<float>(0.1), 10, "0.1000000015"},  // a single-precision value widened
  };
  // The size check after this loop counts 309 digits, the point and ten decimals, 320 characters,
  // so long results must not be cut short.
  for (const auto& c : cases)
    EXPECT_EQ(FormatValue(c.value, c.decimals), c.text) << c.value << " " << c.decimals;

  // The largest double still fits.
  EXPECT_EQ(FormatValue(std::numeric_limits<double>::max(), 10).size(), 309u + 11u);
}

TEST(IsFloatTextTest, AcceptsExactlyTheNumberForm) {
  // Blanks around a number are allowed, but a tab or a blank inside it is not. The point needs a
  // digit on at least one side, so +2. and .5 pass and a lone point fails. An exponent needs
  // digits both before the e and after it.
  const struct {
    const char* text;
    bool number;
  } cases[] = {
      {"3", true},    {"-0.5", true},     {"1e3", true}, {"+2.", true},  {".5", true},     {"1E-5", true},
      {" 7 ", true},  {"6.02e+23", true}, {"", false},   {"a", false},   {"2a", false},    {" ", false},
      {"-", false},   {".", false},       {"1e", false}, {"1e+", false}, {"1.2.3", false}, {"0x10", false},
      {"1 2", false}, {"1,5", false},     {"e3", false}, {"--1", false}, {"NAN", false},   {"1\t", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsFloatText(c.text), c.number) << "\"" << c.text << "\"";
}

// Numbers read at single precision: a value that would round to infinity is no number, and the
// largest float, as the formatter writes it, reads back.
TEST(ReadFloatTest, RefusesValuesBeyondTheFloatRange) {
  // The largest float is about 3.4028235e38, so 3.40282346638529E38 reads back as exactly that,
  // while 3.41e38 is refused. Values that are too small are treated differently: 1e-50 is accepted
  // and becomes 0.
  const struct {
    const char* text;
    bool read;
    float value;
  } cases[] = {
      {"1.1", true, 1.1f},
      {" -2 ", true, -2.0f},
      {"1e-50", true, 0.0f},
      {"3.40282346638529E38", true, std::numeric_limits<float>::max()},
      {"-3.4e38", true, -3.4e38f},
      {"3.41e38", false, 7.0f},
      {"-1e39", false, 7.0f},
      {"1e400", false, 7.0f},
      {"INF", false, 7.0f},
      {"abc", false, 7.0f},
  };
  for (const auto& c : cases) {
    float value = 7.0f;
    EXPECT_EQ(ReadFloat(c.text, value), c.read) << c.text;
    EXPECT_EQ(value, c.value) << c.text;  // untouched when refused
  }
}

TEST(RandomIntTest, StaysWithinTheRange) {
  SeedRandom();
  EXPECT_EQ(RandomInt(0), 0);
  EXPECT_EQ(RandomInt(1), 0);
  // A negative argument counts by its size, so -7 draws from 0 to 6 just as 7 does. The range is
  // checked here, not how evenly the draws spread.
  for (int n : {7, -7}) {
    for (int i = 0; i < 200; ++i) {
      const int r = RandomInt(n);
      ASSERT_GE(r, 0) << n;
      ASSERT_LT(r, std::abs(n)) << n;
    }
  }
}

}  // namespace
}  // namespace model
