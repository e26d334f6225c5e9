#pragma once
// The texts a user reads, in the user's language.
//
// Every such text is written in English where it is used, as the argument of
// Tellvane::Tr (or Tellvane::QTr in the window's code), which gives it in the
// user's language; a text kept in a table and shown later is marked with
// Tellvane::Tn where it is written. Qt's lupdate finds all three (they are
// given to it as aliases of tr and QT_TR_NOOP) and files them under the
// context "Tellvane" of the translation files in translations/.
//
// This part of the program knows nothing of Qt: what Tr asks is set at start
// by whoever loaded the translation (SetTranslator); until then, and for a
// text the translation lacks, the English text is the answer.

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace Tellvane {

// The translation's context of every text.
inline constexpr const char* TextContext = "Tellvane";

// `english` in the user's language.
std::string Tr(const char* english);

// Marks a text for the translators where it is written; it is translated by
// Tr where it is shown.
constexpr const char* Tn(const char* english) { return english; }

// `text` with %1 … %9 replaced by the arguments in their order (a
// translation may put them in another order). A % not followed by the
// number of an argument stays as it is.
std::string Args(std::string_view text, std::initializer_list<std::string_view> args);

// What Tr asks for a text: its translation, or nothing where there is none.
using TTranslator = std::function<std::optional<std::string>(const char* english)>;
void SetTranslator(TTranslator translator);

} // namespace Tellvane
