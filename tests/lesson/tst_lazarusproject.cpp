/*
 * Tests the export of a lesson's listing as a Free Pascal project. A shared table of lesson states
 * feeds three tests by index: pascalProcedure must give back the listing's procedure line for
 * line, with the expected number of lines turned into comments; the files from lazarusProject must
 * compile with the installed compiler; and the zip from projectArchive must unpack with Python's
 * zipfile to the same bytes, with its entry times brought into the zip format's range.
 * pascalStrings checks the quoting of single texts on its own.
 */
#include "lesson/lazarusproject.h"
#include "lesson/lesson.h"
#include "support/texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using lesson::Choices;
using lesson::Selector;

Q_DECLARE_METATYPE(lesson::ArchiveTime)

namespace {

struct State
{
    const char *name;
    Choices choices;
    // How many procedure lines pascalProcedure is expected to report as turned into comments.
    int commentedLines;
};

// Picks set selection indices and all other selectors keep their defaults; the font text and the
// typed text edit2 are filled in too.
Choices choose(std::initializer_list<std::pair<Selector, int>> picks, const QString &edit2 = {},
               const QString &fontName = u"Liberation Serif"_s)
{
    Choices choices;
    for (const auto &[selector, index] : picks)
        choices.selection(selector) = index;
    choices.fontItemText = u16(fontName);
    choices.edit2 = u16(edit2);
    return choices;
}

// A quote, the listing's own quote character, Czech letters, an emoji and a CRLF in one typed
// text.
const QString Typed = u"a 'b' ´c´ čšž 😀\r\nkonec"_s;

const std::vector<State> &states()
{
    // Built once and shared by every test; tests refer to rows by position, so
    // archiveUnpacksToTheFiles_data's indices 1, 6 and 9 depend on this order. The rows pin where
    // typed text becomes comments: 6 characters give none, 7 give one.
    static const std::vector<State> all{
        {"nothing chosen", choose({}), 0},
        {"MoveTo", choose({{Selector::Command, 0}}), 0},
        {"LineTo", choose({{Selector::Command, 1}}), 0},
        {"Rectangle", choose({{Selector::Command, 2}}), 0},
        {"Ellipse", choose({{Selector::Command, 3}}), 0},
        {"Pixels", choose({{Selector::Command, 4}}), 0},
        {"TextOut", choose({{Selector::Command, 5}}), 0},
        {"every property at once",
         choose({{Selector::Command, 5},
                 {Selector::PenColor, 1},
                 {Selector::PenStyle, 1},
                 {Selector::PenWidth, 2},
                 {Selector::BrushColor, 4},
                 {Selector::BrushStyle, 2},
                 {Selector::FontName, 0},
                 {Selector::FontStyle, 0},
                 {Selector::FontColor, 2},
                 {Selector::FontSize, 4}}),
         0},
        {"font name with a blank and quotes",
         choose({{Selector::Command, 5}, {Selector::FontName, 0}}, {}, u"Kid's ´Hand´ Mono"_s), 0},
        {"typed text, no command", choose({}, Typed), 2},
        {"typed text, a command chosen", choose({{Selector::Command, 3}}, Typed), 0},
        {"typed control characters", choose({}, u"a\tb\u0001c\u007f d"_s), 1},
        {"an earlier command's form, none chosen now",
         choose({}, u"form1.image1.canvas.TextOut(10,10,´text´);"_s), 0},
        {"a byte out of range", choose({}, u"form1.image1.canvas.pixels [1,2]:=RGB(256,0,0);"_s),
         1},
        {"typed text of 6 characters", choose({}, u"abcdef"_s), 0},
        {"typed text of 7 characters", choose({}, u"abcdefg"_s), 1},
    };
    return all;
}

void addStates()
{
    // Rows carry only an index into states(), so the column type is int and Choices needs no
    // metatype here.
    QTest::addColumn<int>("state");
    for (std::size_t i = 0; i < states().size(); ++i)
        QTest::newRow(states()[i].name) << int(i);
}

// A line of the exported procedure read back in the listing's form: each Pascal string
// constant ('it''s'#9'x') between the listing's quotes (´it's<tab>x´), a comment's marker gone.
QString inListingForm(const QString &line)
{
    const qsizetype comment = line.indexOf(u"// "_s);
    // A comment marker preceded only by whitespace is removed with its trailing blank, keeping the
    // indent: "  // x" becomes "  x".
    if (comment >= 0 && line.left(comment).trimmed().isEmpty())
        return line.left(comment) + line.mid(comment + 3);
    QString listing;
    for (qsizetype i = 0; i < line.size();) {
        if (line[i] != u'\'' && line[i] != u'#') {
            listing += line[i++];
            continue;
        }
        listing += u'´';
        // Adjacent string pieces and #codes merge into one listing string: 'it''s'#9'x' becomes
        // ´it's<tab>x´.
        while (i < line.size() && (line[i] == u'\'' || line[i] == u'#')) {
            if (line[i] == u'#') {
                qsizetype end = i + 1;
                while (end < line.size() && line[end].isDigit())
                    ++end;
                // The digits after # are the character code, e.g. #13 gives a carriage return.
                listing += QChar(line.mid(i + 1, end - i - 1).toInt());
                i = end;
                continue;
            }
            for (++i; i < line.size(); ++i) {
                // A single quote ends the piece; a doubled quote adds one quote and the second one
                // is skipped below.
                if (line[i] == u'\'' && (i + 1 >= line.size() || line[i + 1] != u'\''))
                    break;
                listing += line[i];
                if (line[i] == u'\'')
                    ++i;
            }
            ++i; // the closing quote
        }
        listing += u'´';
    }
    return listing;
}

} // namespace

class TestLazarusProject : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void procedureIsTheListings_data() { addStates(); }
    void procedureIsTheListings();
    void pascalStrings_data();
    void pascalStrings();
    void compiles_data() { addStates(); }
    void compiles();
    void archiveUnpacksToTheFiles_data();
    void archiveUnpacksToTheFiles();
};

// Line for line the listing's procedure, but for the quotes and the comments.
void TestLazarusProject::procedureIsTheListings()
{
    QFETCH(int, state);
    lesson::Lesson lesson;
    const std::vector<std::u16string> lines =
        lesson.UpdateLesson(states()[std::size_t(state)].choices).memo1.lines();
    // The listing the lesson keeps must be the lines this pass returned.
    QCOMPARE(qtexts(lesson.listing().lines()), qtexts(lines));
    const QStringList listing = qtexts(lines);
    // From the procedure header to the end of the listing; lines before it are not exported.
    const QStringList procedure = listing.mid(listing.indexOf(u"procedure grafika;"_s));

    const lesson::PascalProcedure pascal = lesson::pascalProcedure(lines);
    QCOMPARE(qsizetype(pascal.lines.size()), procedure.size());
    QCOMPARE(pascal.commentedLines, states()[std::size_t(state)].commentedLines);
    for (qsizetype i = 0; i < procedure.size(); ++i) {
        // Such lines are skipped because the exported comment writes the control character as a
        // code.
        if (procedure[i].contains(u'\u0001'))
            continue; // a comment shows control characters as codes
        QCOMPARE(inListingForm(qtext(pascal.lines[std::size_t(i)])), procedure[i]);
    }
}

void TestLazarusProject::pascalStrings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pascal");
    QTest::newRow("plain") << u"Tahoma"_s << u"'Tahoma'"_s;
    QTest::newRow("empty") << QString() << u"''"_s;
    QTest::newRow("a quote") << u"Kid's"_s << u"'Kid''s'"_s;
    // A lone quote is doubled inside the quotes, giving four quote characters.
    QTest::newRow("only a quote") << u"'"_s << u"''''"_s;
    QTest::newRow("the listing's quote") << u"a´b"_s << u"'a´b'"_s;
    QTest::newRow("Czech and emoji") << u"čš 😀"_s << u"'čš 😀'"_s;
    // Control characters go outside the quotes as #codes, joined directly to the quoted pieces.
    QTest::newRow("control characters") << u"\ta\r\nb\u007f"_s << u"#9'a'#13#10'b'#127"_s;
}

void TestLazarusProject::pascalStrings()
{
    QFETCH(QString, text);
    QFETCH(QString, pascal);
    QCOMPARE(qtext(lesson::pascalString(u16(text))), pascal);
}

// Free Pascal compiles the whole project against the component library, with no error.
void TestLazarusProject::compiles()
{
    QFETCH(int, state);
    // The build supplies the compiler and the nogui unit directory; the test is skipped when
    // either is missing.
    const QString compiler = QStringLiteral(TVAROLAB_FPC);
    const QDir nogui(QStringLiteral(TVAROLAB_LCL_NOGUI));
    if (!QFileInfo(compiler).isExecutable() || !nogui.exists())
        QSKIP("Free Pascal and Lazarus's component library are not installed "
              "(scripts/setup-deps --tests installs fp-compiler, lcl-units-2.2, lcl-nogui-2.2)");
    // .../lazarus/VERSION/lcl/units/CPU-OS/nogui
    QDir lcl = nogui;
    lcl.cdUp();
    // The directory above nogui is named after the CPU-OS target, which lazutils uses too.
    const QString target = lcl.dirName();
    // Three levels up from lcl/units/CPU-OS is the Lazarus version directory, so lazutils is
    // VERSION/components/lazutils/lib/CPU-OS.
    const QString lazutils =
        QDir(lcl.absoluteFilePath(u"../../.."_s)).absoluteFilePath(u"components/lazutils/lib/"_s) +
        target;

    lesson::Lesson lesson;
    const std::vector<std::u16string> listing =
        lesson.UpdateLesson(states()[std::size_t(state)].choices).memo1.lines();
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const lesson::ProjectFile &file :
         lesson::lazarusProject(lesson::pascalProcedure(listing))) {
        QFile out(folder.filePath(qtext(file.name)));
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(file.contents.data(), qint64(file.contents.size())),
                 qint64(file.contents.size()));
    }
    // Compiled units go to lib through -FUlib, so the directory must exist before the compiler
    // runs.
    QVERIFY(QDir(folder.path()).mkpath(u"lib"_s));

    QProcess fpc;
    fpc.setWorkingDirectory(folder.path());
    fpc.setProcessChannelMode(QProcess::MergedChannels);
    // Object Pascal mode with LCL and LCLnogui defined, errors and warnings shown, and the nogui,
    // LCL and lazutils units on the search path.
    fpc.start(compiler, {u"-MObjFPC"_s, u"-Scghi"_s, u"-vew"_s, u"-dLCL"_s, u"-dLCLnogui"_s,
                         u"-Fu"_s + nogui.path(), u"-Fu"_s + lcl.path(), u"-Fu"_s + lazutils,
                         u"-FUlib"_s, u"grafika.lpr"_s});
    QVERIFY(fpc.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(fpc.readAll());
    QVERIFY2(fpc.exitStatus() == QProcess::NormalExit && fpc.exitCode() == 0, qPrintable(output));
    // Errors are also searched for in the output, not only read from the exit code.
    QVERIFY2(!output.contains(u"Error:"_s), qPrintable(output));
    QVERIFY(QFileInfo(folder.filePath(u"grafika"_s)).isExecutable());
}

void TestLazarusProject::archiveUnpacksToTheFiles_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<lesson::ArchiveTime>("time");
    QTest::addColumn<QString>("unpackedTime"); // as Python's zipfile reads it back
    QTest::newRow("a listing with comments")
        << 9 << lesson::ArchiveTime{2026, 12, 17, 14, 5, 31} << u"2026-12-17 14:05:30"_s;
    QTest::newRow("before zip's first year")
        << 1 << lesson::ArchiveTime{1970, 1, 1, 0, 0, 0} << u"1980-01-01 00:00:00"_s;
    QTest::newRow("after its last, every field too large")
        << 6 << lesson::ArchiveTime{2200, 13, 32, 24, 60, 60} << u"2107-12-31 23:59:58"_s;
}

// Python's zipfile, a reader of its own, checks every entry's CRC and unpacks the files exactly.
void TestLazarusProject::archiveUnpacksToTheFiles()
{
    QFETCH(int, state);
    QFETCH(lesson::ArchiveTime, time);
    QFETCH(QString, unpackedTime);
    lesson::Lesson lesson;
    const std::vector<lesson::ProjectFile> files = lesson::lazarusProject(lesson::pascalProcedure(
        lesson.UpdateLesson(states()[std::size_t(state)].choices).memo1.lines()));
    const std::string archive = lesson::projectArchive(files, time);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile zip(folder.filePath(u"grafika.zip"_s));
    QVERIFY(zip.open(QIODevice::WriteOnly));
    QCOMPARE(zip.write(archive.data(), qint64(archive.size())), qint64(archive.size()));
    zip.close();

    QProcess python;
    python.setWorkingDirectory(folder.path());
    python.setProcessChannelMode(QProcess::MergedChannels);
    // testzip returns None only when every entry's CRC matches; each entry's name and time are
    // printed before all entries are extracted.
    python.start(u"python3"_s, {u"-c"_s, uR"(import zipfile
with zipfile.ZipFile('grafika.zip') as z:
    assert z.testzip() is None
    for i in z.infolist():
        print(i.filename, '%04d-%02d-%02d %02d:%02d:%02d' % i.date_time)
    z.extractall('unpacked')
)"_s});
    QVERIFY2(python.waitForFinished(60000), "python3 did not finish");
    const QString output = QString::fromUtf8(python.readAll());
    QVERIFY2(python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0,
             qPrintable(output));
    QStringList expectedListing;
    for (const lesson::ProjectFile &file : files) {
        // Names and times are expected in the order of files.
        expectedListing.append(qtext(file.name) + u' ' + unpackedTime);
        QFile unpacked(folder.filePath(u"unpacked/"_s + qtext(file.name)));
        QVERIFY2(unpacked.open(QIODevice::ReadOnly), qPrintable(unpacked.fileName()));
        QCOMPARE(unpacked.readAll(), QByteArray::fromStdString(file.contents));
    }
    QCOMPARE(output.trimmed().split(u'\n'), expectedListing);
    // The unpacked directory must hold exactly one entry per file, no extra paths.
    QCOMPARE(QDir(folder.filePath(u"unpacked"_s))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                 .size(),
             qsizetype(files.size()));
}

QTEST_MAIN(TestLazarusProject)
#include "tst_lazarusproject.moc"
