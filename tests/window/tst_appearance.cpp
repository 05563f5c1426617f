#include "formfixture.h"
#include "support/hostilefile.h"

#include "support/contrast.h"
#include "window/surface.h"
#include "window/typefaces.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString Tahoma = u"Tahoma"_s;

// The window's typeface comes from the system or from fonts-wine; without either the window
// keeps its fallback face and there is nothing here to check.
#define REQUIRE_TAHOMA()                                                                           \
    do {                                                                                           \
        if (!QFontDatabase::hasFamily(Tahoma))                                                     \
            QSKIP("no Tahoma: neither the system nor fonts-wine has it");                          \
    } while (false)

} // namespace

class TestAppearance : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void unusableTypefaceFileIsRefused_data();
    void unusableTypefaceFileIsRefused();
    void controlsResolveToTahoma_data();
    void controlsResolveToTahoma();
    void tahomaIsOffered();
    void widestReadoutsEndLeftOfMemo();
    void contrastRatio();
    void textReadsInEveryScheme_data();
    void textReadsInEveryScheme();
};

void TestAppearance::unusableTypefaceFileIsRefused_data()
{
    QTest::addColumn<Hostile>("kind");
    QTest::addColumn<QByteArray>("content");
    QByteArray tahoma;
    if (QFile file(window::typefaceFolder() + u"/tahoma.ttf"_s); file.open(QIODevice::ReadOnly))
        tahoma = file.readAll();
    QTest::newRow("missing") << Hostile::Missing << QByteArray();
    QTest::newRow("empty") << Hostile::Content << QByteArray();
    QTest::newRow("not a font") << Hostile::Content << QByteArray("GIF89a, not a font at all");
    QTest::newRow("a font's first bytes") << Hostile::Content << QByteArray("\0\1\0\0\0\x10", 6);
    if (!tahoma.isEmpty()) {
        QTest::newRow("truncated to its tables") << Hostile::Content << tahoma.left(300);
        QTest::newRow("truncated in half") << Hostile::Content << tahoma.left(tahoma.size() / 2);
    }
    QTest::newRow("directory") << Hostile::Directory << QByteArray();
    QTest::newRow("named pipe") << Hostile::NamedPipe << QByteArray();
    QTest::newRow("symbolic link loop") << Hostile::SymlinkLoop << QByteArray();
    QTest::newRow("unreadable") << Hostile::Unreadable << tahoma.left(4096);
}

// A file that cannot be Tahoma is refused at once, leaves no family behind and is named in the
// one line the lesson prints; the window then keeps its fallback face.
void TestAppearance::unusableTypefaceFileIsRefused()
{
    QFETCH(Hostile, kind);
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"tahoma.ttf"_s);
    QVERIFY(makeHostile(path, kind, content));
    std::optional<OrdinaryUser> user;
    if (kind == Hostile::Unreadable) {
        user.emplace();
        if (!user->ok())
            QSKIP(CannotMakeUnreadable);
    }
    const QStringList families = QFontDatabase::families();
    QString why;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(window::addTypefaceFile(path, Tahoma, &why), -1);
    QVERIFY2(clock.elapsed() < 2000, "a hostile file must not hold up the start");
    QVERIFY(!why.isEmpty());
    QCOMPARE(QFontDatabase::families(), families);
    if (!QFontDatabase::hasFamily(Tahoma)) {
        const QString problem = window::provideWindowTypeface(dir.path());
        QVERIFY(problem.contains(path));
        QVERIFY(!problem.contains(u'\n'));
        QVERIFY(!QFontDatabase::hasFamily(Tahoma));
    }
}

void TestAppearance::controlsResolveToTahoma_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("pixels");
    QTest::newRow("task heading") << u"Label1"_s << true << 16; // 12 points
    for (const char *heading : {"Label2", "Label3", "Label9"})
        QTest::newRow(heading) << QString::fromLatin1(heading) << true << 11;
    QTest::newRow("readout") << u"Label10"_s << false << 11;
    QTest::newRow("line readout") << u"Label14"_s << false << 11;
    QTest::newRow("command field") << u"Edit1"_s << false << 11;
    QTest::newRow("selector") << u"ComboBox2"_s << false << 11;
    QTest::newRow("task panel") << u"Memo1"_s << false << 11;
    QTest::newRow("comment panel") << u"Memo2"_s << false << 11;
}

// Every kind of control resolves to Tahoma, regular or bold as set, at 8 points (11 pixels).
void TestAppearance::controlsResolveToTahoma()
{
    QFETCH(QString, name);
    QFETCH(bool, bold);
    QFETCH(int, pixels);
    FormFixture fixture;
    REQUIRE_TAHOMA();
    const QFontInfo info(fixture.control(name)->font());
    QCOMPARE(info.family(), Tahoma);
    QCOMPARE(info.bold(), bold);
    QCOMPARE(info.pixelSize(), pixels);
}

void TestAppearance::tahomaIsOffered()
{
    FormFixture fixture;
    REQUIRE_TAHOMA();
    QVERIFY(fixture.form->ComboBox(7)->findText(Tahoma, Qt::MatchExactly) >= 0);
    lesson::Lesson engine; // the canvas font before any font is chosen
    QCOMPARE(QFontInfo(window::qFontOf(engine.canvas().font)).family(), Tahoma);
}

// The line readouts at their widest texts, as far as their ink goes: the LineTo readout ends
// clear of the task panel; the MoveTo one, 91 pixels of Tahoma from x = 421, reaches the panel's
// left border column and no further (the platform, which does not kern, reaches two further).
void TestAppearance::widestReadoutsEndLeftOfMemo()
{
    FormFixture fixture;
    REQUIRE_TAHOMA();
    pick(fixture.form->ComboBox(1), 1);
    for (const char *slider : {"TrackBar2", "TrackBar4"})
        fixture.control<QSlider>(QString::fromLatin1(slider))->setValue(150);
    for (const char *slider : {"TrackBar3", "TrackBar5"})
        fixture.control<QSlider>(QString::fromLatin1(slider))->setValue(300);
    const int memoLeft = fixture.control(u"Memo1"_s)->x();
    const struct
    {
        int label;
        QString text;
        int lastColumn;
    } readouts[] = {{14, u"MoveTo (150,300);"_s, memoLeft},
                    {15, u"LineTo (150,300);"_s, memoLeft - 1}};
    for (const auto &r : readouts) {
        auto *readout = fixture.control<QLabel>(u"Label%1"_s.arg(r.label));
        QCOMPARE(readout->text(), r.text);
        const int inkRight = readout->x() + readout->fontMetrics().boundingRect(r.text).right();
        QVERIFY2(inkRight <= r.lastColumn,
                 qPrintable(u"%1 ends at %2"_s.arg(r.text).arg(inkRight)));
    }
}

void TestAppearance::contrastRatio()
{
    QCOMPARE(::contrastRatio(Qt::black, Qt::white), 21.0);
    QCOMPARE(::contrastRatio(Qt::white, Qt::black), 21.0);
    QCOMPARE(::contrastRatio(QColor(0x77, 0x77, 0x77), QColor(0x77, 0x77, 0x77)), 1.0);
    // The guidelines' own example: #767676 on white just passes.
    QVERIFY(::contrastRatio(QColor(0x76, 0x76, 0x76), Qt::white) >= 4.5);
    QVERIFY(::contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white) < 4.5);
}

void TestAppearance::textReadsInEveryScheme_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light desktop") << false;
    QTest::newRow("dark desktop") << true;
}

// Every control's text against its own background: at least 4.5 : 1. The lesson's fixed light
// backgrounds bring their black text; the rest follows the desktop.
void TestAppearance::textReadsInEveryScheme()
{
    QFETCH(bool, dark);
    FormFixture fixture;
    QApplication::setPalette(desktopScheme(dark));
    const QPalette window = fixture.form->palette();
    struct Sample
    {
        QString name;
        QColor text, background;
    };
    QList<Sample> samples;
    for (QLabel *label : fixture.form->findChildren<QLabel *>())
        samples.append({label->objectName(), label->palette().color(QPalette::WindowText),
                        window.color(QPalette::Window)});
    for (QWidget *field : fixture.form->findChildren<QWidget *>()) {
        if (qobject_cast<QLineEdit *>(field) && field->parent() != fixture.form.get())
            continue; // a selector's own line edit, checked with the selector
        if (qobject_cast<QLineEdit *>(field) || qobject_cast<QComboBox *>(field) ||
            qobject_cast<QPlainTextEdit *>(field))
            samples.append({field->objectName(), field->palette().color(QPalette::Text),
                            field->palette().color(QPalette::Base)});
        if (auto *box = qobject_cast<QComboBox *>(field))
            samples.append({box->objectName() + u" list"_s,
                            box->view()->palette().color(QPalette::Text),
                            box->view()->palette().color(QPalette::Base)});
    }
    QVERIFY(samples.size() > 30);
    for (const Sample &s : samples) {
        const double ratio = ::contrastRatio(s.text, s.background);
        QVERIFY2(ratio >= 4.5, qPrintable(u"%1: %2 on %3, %4 : 1"_s
                                              .arg(s.name, s.text.name(), s.background.name())
                                              .arg(ratio, 0, 'f', 2)));
    }
    // The heading of the code keeps the platform's blue where it reads.
    const QColor heading = fixture.control(u"Label2"_s)->palette().color(QPalette::WindowText);
    if (!dark)
        QCOMPARE(heading, QColor(0, 0, 255));
    else
        QVERIFY(heading.blue() == 255 && heading.red() < 255);
    QApplication::setPalette(QPalette());
}

QTEST_MAIN(TestAppearance)
#include "tst_appearance.moc"
