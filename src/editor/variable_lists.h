// The lists that the variable dialogs (度量, 计算) and the program editor offer for insertion.
#pragma once

namespace editor {

// 特殊符号: 34 signs, then the lower-case Greek letters α .. ω.
inline constexpr const char* kSpecialSymbols[] = {
    "±", "×", "÷", "∧", "∨", "∑", "∏", "∩", "∪", "∈", "⊥", "∥", "∠", "⊙", "≡", "≌", "≈", "∽", "∝", "≠",
    "≯", "≮", "≥", "≤", "∞", "∴", "∵", "°", "‰", "§", "№", "△", "□", "◇", "α", "β", "γ", "δ", "ε", "ζ",
    "η", "θ", "ι", "κ", "λ", "μ", "ν", "ξ", "ο", "π", "ρ", "σ", "τ", "υ", "φ", "χ", "ψ", "ω"};

// 单位 of a measurement; the calculation dialog offers all but the last ("°").
inline constexpr const char* kUnits[] = {"厘米",     "米/秒",    "米",       "千米",         "平方米",
                                         "平方厘米", "立方米",   "立方厘米", "米每秒",       "米每二次方秒",
                                         "弧度每秒", "弧度每二次方秒", "赫兹", "牛顿",     "牛顿米",
                                         "牛顿秒",   "牛顿米每秒", "帕斯卡", "焦耳",         "瓦特",
                                         "°"};

// 数学函数: templates put into an expression at the caret.
inline constexpr const char* kMathTemplates[] = {"cos()",  "arccos()", "sin()",   "arcsin()", "tan()",
                                                 "arctan()", "exp()",  "fabs()",  "log()",    "log10()",
                                                 "sqrt()", "pow(,)",   "signum()", "random()", "fmod(,)",
                                                 "floor()", "sinh()",  "cosh()",  "tanh()"};

static_assert(sizeof kSpecialSymbols / sizeof *kSpecialSymbols == 58);
static_assert(sizeof kUnits / sizeof *kUnits == 21);
static_assert(sizeof kMathTemplates / sizeof *kMathTemplates == 19);

}  // namespace editor
