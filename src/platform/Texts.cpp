#include "Texts.h"

#include <mutex>

namespace Tellvane {

namespace {

// Set once at start, before any thread that shows a text; the lock keeps a
// late change (a test's) from tearing a call.
std::mutex TranslatorLock;
TTranslator& Translator()
{
    static TTranslator translator;
    return translator;
}

} // namespace

std::string Tr(const char* english)
{
    std::lock_guard lock(TranslatorLock);
    if (const TTranslator& translate = Translator())
        if (auto text = translate(english)) return std::move(*text);
    return english;
}

std::string Args(std::string_view text, std::initializer_list<std::string_view> args)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const std::size_t n = std::size_t(text[i + 1] - '1');
            if (n < args.size()) {
                out += *(args.begin() + n);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

void SetTranslator(TTranslator translator)
{
    std::lock_guard lock(TranslatorLock);
    Translator() = std::move(translator);
}

} // namespace Tellvane
