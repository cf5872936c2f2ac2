// The translation files: every text the sources mark has a finished
// translation in each language, keeping the text's placeholders, accelerator
// and line breaks; and the files hold exactly the texts the sources mark now
// (lupdate run over the sources into a copy adds or drops nothing).

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads the .ts files into lists of TMessage and checks them in two ways. The first test looks at
// each message alone: finished, not empty, and with the same placeholders, ampersands and line
// breaks as its source. The second lets lupdate bring copies up to date from the sources and
// compares the texts of the copies with those of the kept files. ReadTs serves both, and Where
// names the message in a failure.
struct TMessage {
    QString Context;
    QString Source;
    QString Translation;
    QString Type; // "unfinished", "vanished", "obsolete" or empty when finished
};

// The messages of a .ts file; a file that does not read as one fails the test.
std::vector<TMessage> ReadTs(const QString &path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    std::vector<TMessage> messages;
    QXmlStreamReader xml(&file);
    QString context;
    // Points into the vector, which may move its elements when it grows. It is set anew after each
    // push_back and cleared at the end of the message, so it is not used after a move.
    TMessage *current = nullptr;
    // lupdate writes characters XML cannot hold (CR) as <byte value="xd"/>.
    QString *text = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            // Only a name outside a message is taken as the context; it holds for the messages
            // that follow until the next one.
            if (name == QLatin1String("name") && current == nullptr) {
                context = xml.readElementText();
            } else if (name == QLatin1String("message")) {
                messages.push_back({context, {}, {}, {}});
                current = &messages.back();
            } else if (name == QLatin1String("source") && current) {
                text = &current->Source;
            } else if (name == QLatin1String("translation") && current) {
                current->Type = xml.attributes().value(QLatin1String("type")).toString();
                text = &current->Translation;
            } else if (name == QLatin1String("byte") && text) {
                bool ok = false;
                // The leading x is cut off and the rest read as hexadecimal: "xd" gives "d", which
                // is 13, the carriage return.
                const uint code = xml.attributes().value(QLatin1String("value")).mid(1).toUInt(&ok, 16);
                EXPECT_TRUE(ok) << "byte in " << path.toStdString();
                text->append(QChar(code));
            }
        } else if (xml.isCharacters() && text) {
            // Appended, not assigned, since a byte element splits a text into several pieces.
            // Characters outside source and translation find no target and are dropped.
            text->append(xml.text());
        } else if (xml.isEndElement()) {
            // The end of a byte element matches neither branch, so the text after it still goes to
            // the same string.
            const auto name = xml.name();
            if (name == QLatin1String("source") || name == QLatin1String("translation"))
                text = nullptr;
            else if (name == QLatin1String("message"))
                current = nullptr;
        }
    }
    // The reader also reports the end after an error, so a broken file leaves the loop early and
    // shows up only here.
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

QString TsPath(const char *language) {
    return QStringLiteral(TESS_SOURCE_DIR "/translations/tessarovinda_%1.ts").arg(QLatin1String(language));
}

std::string Where(const TMessage &message) {
    return (message.Context + QStringLiteral(": \"") + message.Source + u'"').toStdString();
}

// The %1 ... %9 and %d a text is filled with, sorted.
QStringList Placeholders(const QString &text) {
    static const QRegularExpression pattern(QStringLiteral("%[1-9d]"));
    QStringList found;
    for (auto match = pattern.globalMatch(text); match.hasNext();)
        found << match.next().captured();
    // Sorted because a translation may change the order: "%2 of %1" and "%1 of %2" both give %1,
    // %2. Repeats stay in the list, so using one twice counts as a difference.
    found.sort();
    return found;
}

// Single '&' (accelerators, the footer's codes, the credits' marks); "&&" is
// a literal ampersand.
int Ampersands(const QString &text) {
    // Works on a copy, as remove changes the string. "&Save && Close" loses its pair and counts 1.
    return static_cast<int>(QString(text).remove(QStringLiteral("&&")).count(u'&'));
}

const char *const kLanguages[] = {"th", "en"};

} // namespace

TEST(TranslationFilesTest, EveryTextHasAFinishedTranslationThatKeepsItsPlaceholders) {
    for (const char *language : kLanguages) {
        SCOPED_TRACE(language);
        const std::vector<TMessage> messages = ReadTs(TsPath(language));
        // With no messages the loop below would check nothing and pass.
        ASSERT_FALSE(messages.empty());
        for (const TMessage &message : messages) {
            EXPECT_TRUE(message.Type.isEmpty()) << message.Type.toStdString() << " " << Where(message);
            EXPECT_FALSE(message.Translation.isEmpty()) << "no translation of " << Where(message);
            EXPECT_EQ(Placeholders(message.Translation), Placeholders(message.Source)) << Where(message);
            EXPECT_EQ(Ampersands(message.Translation), Ampersands(message.Source)) << Where(message);
            EXPECT_EQ(message.Translation.count(u'\n'), message.Source.count(u'\n')) << Where(message);
        }
    }
}

TEST(TranslationFilesTest, TheFilesHoldEveryTextTheSourcesMarkAndNoOther) {
    const QString lupdate = QStringLiteral(TESS_LUPDATE);
    if (lupdate.isEmpty() || !QFile::exists(lupdate))
        GTEST_SKIP() << "lupdate (qt6-l10n-tools) is not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QStringList arguments = QStringLiteral(TESS_LUPDATE_ARGUMENTS).split(u'|');
    // The paths added after this option are the files lupdate rewrites, so it comes after the
    // other arguments.
    arguments << QStringLiteral("-ts");
    for (const char *language : kLanguages) {
        // lupdate changes its files in place, so it gets copies and the kept files stay as they
        // are.
        const QString copy = folder.filePath(QFileInfo(TsPath(language)).fileName());
        ASSERT_TRUE(QFile::copy(TsPath(language), copy));
        arguments << copy;
    }
    QProcess run;
    run.setWorkingDirectory(QStringLiteral(TESS_SOURCE_DIR));
    run.start(lupdate, arguments);
    // Waits at most two minutes; a program that could not be started fails here as well.
    ASSERT_TRUE(run.waitForFinished(120000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    for (const char *language : kLanguages) {
        SCOPED_TRACE(language);
        const std::vector<TMessage> kept = ReadTs(TsPath(language));
        const std::vector<TMessage> now = ReadTs(folder.filePath(QFileInfo(TsPath(language)).fileName()));
        // The separator keeps context and source apart: without it "ab" with "c" and "a" with "bc"
        // would make the same key.
        auto keys = [](const std::vector<TMessage> &messages) {
            QSet<QString> found;
            for (const TMessage &message : messages)
                found.insert(message.Context + u'\x1f' + message.Source);
            return found;
        };
        const QSet<QString> keptKeys = keys(kept), nowKeys = keys(now);
        // Compared in both directions, since either set could hold the whole of the other and
        // still have more.
        for (const TMessage &message : now)
            EXPECT_TRUE(keptKeys.contains(message.Context + u'\x1f' + message.Source))
                << "a text the sources mark is missing from the file: " << Where(message);
        for (const TMessage &message : kept)
            EXPECT_TRUE(nowKeys.contains(message.Context + u'\x1f' + message.Source))
                << "the file holds a text the sources no longer mark: " << Where(message);
    }
}
