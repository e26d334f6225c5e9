// Each language's translation file: every text translated, and each
// translation usable where its English text is: the same arguments (%1 …,
// and a number pattern's %s … in their order),
// the same keyboard accelerator where the English text has one, the same
// ending where the ending is the layout's (a line end, a label's colon).

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct TMessage {
    QString Source;
    QString Translation;
    QString Type; // "unfinished", "vanished", "obsolete" or empty
};

std::vector<TMessage> ReadMessages(const QString& file, QString& language)
{
    QFile ts(file);
    if (!ts.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&ts);
    std::vector<TMessage> messages;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("TS")) language = xml.attributes().value(QLatin1String("language")).toString();
        if (xml.name() == QLatin1String("message")) messages.emplace_back();
        if (messages.empty()) continue;
        // <byte value="xd"/> stands for a carriage return inside a text.
        const auto text = [&xml] {
            QString out;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isCharacters()) out += xml.text();
                else if (xml.isStartElement() && xml.name() == QLatin1String("byte")) out += QChar(xml.attributes().value(QLatin1String("value")).toString().toInt(nullptr, 16));
                else if (xml.isEndElement() && xml.name() != QLatin1String("byte")) break;
            }
            return out;
        };
        if (xml.name() == QLatin1String("source")) {
            messages.back().Source = text();
        } else if (xml.name() == QLatin1String("translation")) {
            messages.back().Type = xml.attributes().value(QLatin1String("type")).toString();
            messages.back().Translation = text();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

// The arguments a text takes, each once: a translation may name one twice.
std::set<std::string> Arguments(const QString& text)
{
    std::set<std::string> found;
    static const QRegularExpression argument(QStringLiteral("%[1-9]"));
    for (auto it = argument.globalMatch(text); it.hasNext();) found.insert(it.next().captured().toStdString());
    return found;
}

// The conversions of a number pattern ("%s", "%.1n", "%%"), in their order:
// the pattern's arguments are taken in that order.
std::vector<std::string> Conversions(const QString& text)
{
    std::vector<std::string> found;
    static const QRegularExpression conversion(QStringLiteral("%(\\.[0-9]+)?[sn%]"));
    for (auto it = conversion.globalMatch(text); it.hasNext();) found.push_back(it.next().captured().toStdString());
    return found;
}

// The accelerators: "&" before a letter or digit ("&&" is a plain "&").
int Accelerators(const QString& text)
{
    int count = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        if (text[i + 1].isLetterOrNumber()) ++count;
    }
    return count;
}

class TranslationFile : public testing::TestWithParam<const char*> {};

TEST_P(TranslationFile, TranslatesEveryTextUsablyWhereItsEnglishTextStands)
{
    const QString language = QString::fromLatin1(GetParam());
    QString declared;
    const std::vector<TMessage> messages =
        ReadMessages(QStringLiteral(TELLVANE_TRANSLATIONS_DIR "/tellvane_%1.ts").arg(language), declared);
    ASSERT_FALSE(messages.empty()) << "no texts in the file of " << GetParam();
    EXPECT_EQ(declared, language) << "the file's own language";
    for (const TMessage& m : messages) {
        const std::string source = m.Source.toStdString();
        SCOPED_TRACE(source.substr(0, 80));
        EXPECT_TRUE(m.Type.isEmpty()) << "marked " << m.Type.toStdString();
        EXPECT_FALSE(m.Translation.isEmpty()) << "not translated";
        if (m.Translation.isEmpty()) continue;
        EXPECT_EQ(Arguments(m.Translation), Arguments(m.Source)) << m.Translation.toStdString();
        EXPECT_EQ(Conversions(m.Translation), Conversions(m.Source)) << m.Translation.toStdString();
        EXPECT_EQ(Accelerators(m.Translation), Accelerators(m.Source)) << m.Translation.toStdString();
        for (const QString& ending : {QStringLiteral("\n"), QStringLiteral(":")})
            EXPECT_EQ(m.Translation.endsWith(ending), m.Source.endsWith(ending)) << m.Translation.toStdString();
        EXPECT_EQ(m.Translation.count(QStringLiteral("\r\n\r\n")), m.Source.count(QStringLiteral("\r\n\r\n")))
            << "the paragraphs of " << m.Translation.toStdString();
    }
}

// Every language the repository holds a file of.
std::vector<const char*> Languages()
{
    static std::vector<std::string> names;
    if (names.empty())
        for (const QString& file : QDir(QStringLiteral(TELLVANE_TRANSLATIONS_DIR)).entryList({QStringLiteral("tellvane_*.ts")}))
            names.push_back(file.mid(9, file.size() - 12).toStdString());
    std::vector<const char*> out;
    for (const std::string& name : names) out.push_back(name.c_str());
    return out;
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslationFile, testing::ValuesIn(Languages()),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
