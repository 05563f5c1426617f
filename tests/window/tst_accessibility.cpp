/*
 * Checks the main window the way a screen reader sees it, and checks that Qt's own texts come out
 * in Czech. The first test walks the accessible tree down from the form. It requires every direct
 * child control to be reached, named and, unless it is a label, described. The second test ties
 * the result of the translation install to whether Qt's Czech catalogue file exists.
 */
#include "formfixture.h"

#include "window/application.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QLibraryInfo>

using namespace Qt::StringLiterals;

class TestAccessibility : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyControlHasAName();
    void qtTextsAreCzech();
};

// Walks the accessible tree of the window as a screen reader would.
void TestAccessibility::everyControlHasAName()
{
    FormFixture fixture;
    fixture.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.form.get()));
    QStringList unnamed, undescribed;
    QList<QAccessibleInterface *> pending{
        QAccessible::queryAccessibleInterface(fixture.form.get())};
    int visited = 0;
    while (!pending.isEmpty()) {
        QAccessibleInterface *node = pending.takeLast();
        for (int i = 0; i < node->childCount(); ++i)
            pending.append(node->child(i));
        auto *widget = qobject_cast<QWidget *>(node->object());
        if (!widget || widget->parentWidget() != fixture.form.get())
            continue; // parts of a control (a selector's edit field, scroll bars) speak for it
        // Counted before the invisibility check, so hidden controls still count towards the total
        // compared at the end.
        ++visited;
        if (node->state().invisible)
            continue; // screen readers skip it, as the student's eye does
        if (node->text(QAccessible::Name).isEmpty())
            unnamed.append(widget->objectName());
        if (!qobject_cast<QLabel *>(widget) && node->text(QAccessible::Description).isEmpty())
            undescribed.append(widget->objectName());
    }
    const auto controls = fixture.form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // Equal counts show that every direct child of the form is reachable through the accessible
    // tree, hidden ones included.
    QCOMPARE(visited, controls.size());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", "_s)));
    QVERIFY2(undescribed.isEmpty(), qPrintable(undescribed.join(u", "_s)));
}

void TestAccessibility::qtTextsAreCzech()
{
    const bool installed =
        QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + u"/qtbase_cs.qm"_s);
    // Where the catalogue file is absent, the install must report false rather than pretend
    // success.
    QCOMPARE(window::installCzechTranslation(), installed);
    if (!installed)
        QSKIP("Qt's Czech translation (qt6-translations-l10n) is not installed");
    // This string comes from Qt's own catalogue, not the application's, so it shows the Qt
    // translation is active.
    QCOMPARE(QCoreApplication::translate("QWidgetTextControl", "&Copy"), u"&Kopírovat"_s);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
