#include "model/names.h"

#include "model/lookup.h"
#include "platform/core/numtext.h"

namespace model {

namespace {

// A kind's name table is `tablePrefix` followed by one of `letters`; after the table come
// `afterPrefix` and the decimal number of the name (the 27th point is "A27").
struct NameScheme {
  const char* tablePrefix;
  std::string_view letters;
  const char* afterPrefix;
  int limit;  // the kind's count at which the generator refuses
  const char* message;
};

constexpr std::string_view kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

constexpr NameScheme kDotNames{"", kCapitals, "A", 994, "点已经用完,不能再用点"};
constexpr NameScheme kLineNames{"线", kCapitals, "线", 996, "线已经用完,不能再用线"};
constexpr NameScheme kMianNames{"面", kCapitals, "面", 996, "面已经用完,不能再用面"};
constexpr NameScheme kYuanNames{"圆", kCapitals, "圆", 996, "圆已经用完,不能再用圆"};
constexpr NameScheme kYuanzuiNames{"旋转体", kCapitals, "旋转体", 996, "旋转体已经用完,不能再用旋转体"};
constexpr NameScheme kQiuNames{"球", kCapitals, "球", 996, "球已经用完,不能再用球"};
// "t" is the clock variable; "x" and "y" would read as coordinates in expressions.
constexpr NameScheme kBlNames{"", "abcdefghijklmnopqrsuvwz", "a", 99, "变量已经用完,不能再用"};
constexpr NameScheme kFxblNames{"辅", kCapitals, "辅", 999, "辅助器件已经用完,不能再用"};
constexpr NameScheme kCxNames{"程序", kCapitals, "程序", 999, "程序已经用完,不能再用"};

std::string NameAt(const NameScheme& s, int index) {
  if (index < static_cast<int>(s.letters.size())) return s.tablePrefix + std::string(1, s.letters[index]);
  return s.afterPrefix + core::IntToStr(static_cast<long long>(index) + 1);
}

// The walk shared by all kinds. `count` is the kind's count, `find` its lookup (a candidate is in
// use when the lookup finds it; the fixed objects it also compares never carry a generated name),
// `roomLeft` false when the table has no free slot for another record.
std::optional<std::string> Generate(Engine& e, const NameScheme& s, int& counter, int count,
                                    int (*find)(const Engine&, std::string_view), bool roomLeft = true) {
  if (count >= s.limit || !roomLeft) {
    e.Message(s.message);
    return std::nullopt;
  }
  // Start no higher than the count, so names freed by deleting the last objects come again.
  int next = counter >= count ? count - 1 : counter;
  // A counter read from a document may be below the table's start.
  if (next < -1) next = -1;
  std::string name;
  do {
    ++next;
    name = NameAt(s, next);
  } while (find(e, name) >= 0);
  counter = next;
  return name;
}

}  // namespace

std::optional<std::string> NextDotName(Engine& e) {
  return Generate(e, kDotNames, e.dotNameCounter, e.dotCount, FindDot);
}

namespace {
bool NamesLeft(Engine& e, const NameScheme& scheme, int count, int n) {
  if (n >= 0 && count <= scheme.limit - n) return true;
  e.Message(scheme.message);
  return false;
}
}  // namespace

bool DotNamesLeft(Engine& e, int n) { return NamesLeft(e, kDotNames, e.dotCount, n); }

bool FxblNamesLeft(Engine& e, int n) { return NamesLeft(e, kFxblNames, e.fxblCount, n); }

bool CxNamesLeft(Engine& e, int n) { return NamesLeft(e, kCxNames, e.cxCount, n); }

std::optional<std::string> NextLineName(Engine& e) {
  return Generate(e, kLineNames, e.lineNameCounter, e.lineCount, FindLine, e.CanAddLines());
}

std::optional<std::string> NextMianName(Engine& e) {
  return Generate(e, kMianNames, e.mianNameCounter, e.mianCount, FindMian);
}

std::optional<std::string> NextYuanName(Engine& e) {
  return Generate(e, kYuanNames, e.yuanNameCounter, e.yuanCount, FindYuan, e.CanAddCircles());
}

std::optional<std::string> NextYuanzuiName(Engine& e) {
  return Generate(e, kYuanzuiNames, e.yuanzuiNameCounter, e.yuanzuiCount, FindYuanzui);
}

std::optional<std::string> NextQiuName(Engine& e) {
  return Generate(e, kQiuNames, e.qiuNameCounter, e.qiuCount, FindQiu);
}

std::optional<std::string> NextBlName(Engine& e) {
  return Generate(e, kBlNames, e.blNameCounter, e.vars.count, FindBl);
}

std::optional<std::string> NextFxblName(Engine& e) {
  return Generate(e, kFxblNames, e.fxblNameCounter, e.fxblCount, FindFxbl);
}

std::optional<std::string> NextCxName(Engine& e) {
  return Generate(e, kCxNames, e.cxNameCounter, e.cxCount, FindCx);
}

std::string LabelOfName(std::string_view name) {
  return std::string(name.substr(0, name.find_first_of("0123456789")));
}

std::string SubscriptOfName(std::string_view name) {
  const size_t digit = name.find_first_of("0123456789");
  return digit == std::string_view::npos ? std::string() : std::string(name.substr(digit));
}

}  // namespace model
