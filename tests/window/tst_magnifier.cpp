/*
 * Tests the loupe that ImageView shows while the left button is held over the lesson picture. Each
 * case builds the form through FormFixture and draws a picture by picking selector entries. It
 * then compares what the Magnifier reports and paints with a copy of the view's bitmap taken
 * beforehand. The held-button test also checks where the loupe is placed on screen, that moving
 * updates it, that releasing hides it, and that nothing of the lesson changes. The second test
 * feeds fractional positions to check which drawing pixel is named.
 */
#include "formfixture.h"
#include "support/imagediff.h"

#include "window/imageview.h"
#include "window/magnifier.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalSpy>

using namespace Qt::StringLiterals;
using window::Magnifier;

namespace {

// The colour shown in the middle of the loupe's centre square.
QRgb magnifiedCentre(const Magnifier *magnifier)
{
    // grab() is not const, hence the cast. The point taken is the middle of cell Span / 2, counted
    // in Zoom-sized cells: were Span 9 and Zoom 8, that is 4 × 8 + 4 = 36. Setting the alpha byte
    // makes the value comparable with the bitmap's opaque pixels.
    const QImage shot = const_cast<Magnifier *>(magnifier)->grab().toImage();
    const int centre = Magnifier::Span / 2 * Magnifier::Zoom + Magnifier::Zoom / 2;
    return shot.pixel(centre, centre) | 0xFF000000u;
}

void moveHeld(QWidget *widget, QPoint position)
{
    // No button causes the event, while the left one is reported held in buttons, which is how a
    // drag looks to the view.
    QMouseEvent move(QEvent::MouseMove, position, widget->mapToGlobal(position), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace

class TestMagnifier : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void followsTheHeldButton_data();
    void followsTheHeldButton();
    void namesThePixelUnderThePointer_data();
    void namesThePixelUnderThePointer();
};

void TestMagnifier::followsTheHeldButton_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("colour");
    // The frame rows test the picture's edges: x = 0 and x = 149 are its first and last columns,
    // and y = 424 is its last row.
    QTest::newRow("inside the red rectangle") << QPoint(37, 112) << u"clRed"_s;
    QTest::newRow("left frame, x = 0") << QPoint(0, 200) << u"clBlack"_s;
    QTest::newRow("right frame, x = 149") << QPoint(149, 300) << u"clBlack"_s;
    QTest::newRow("bottom frame, y = 424") << QPoint(75, 424) << u"clBlack"_s;
    QTest::newRow("white field") << QPoint(145, 5) << u"clWhite"_s;
}

void TestMagnifier::followsTheHeldButton()
{
    QFETCH(QPoint, point);
    QFETCH(QString, colour);
    FormFixture fixture;
    auto *command = fixture.form->ComboBox(1);
    auto *brush = fixture.form->ComboBox(5);
    // Command entry 2 with brush entry 1 draws the picture these points are chosen for.
    pick(command, 2);
    pick(brush, 1);
    fixture.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.form.get()));
    auto *image = fixture.control<window::ImageView>(u"Image1"_s);
    const QImage bitmap = image->image()->copy(); // the view shows the bitmap as it is drawn
    const QString memo = fixture.control<QPlainTextEdit>(u"Memo1"_s)->toPlainText();
    // The spy is created after the picture is drawn, so only passes caused by looking are counted.
    QSignalSpy passes(fixture.form.get(), &window::TForm1::lessonUpdated);

    QTest::mousePress(image, Qt::LeftButton, {}, point);
    const Magnifier *magnifier = image->magnifier();
    QVERIFY(magnifier && magnifier->isVisible());
    QCOMPARE(magnifier->pixelText(), u"x = %1, y = %2"_s.arg(point.x()).arg(point.y()));
    QCOMPARE(magnifier->colourText(), colour);
    QCOMPARE(magnifiedCentre(magnifier), bitmap.pixel(point));
    // The loupe must not cover the pointer's own spot, and it must lie wholly inside the screen's
    // available area.
    QVERIFY(!magnifier->geometry().contains(image->mapToGlobal(point)));
    QVERIFY(magnifier->screen()->availableGeometry().contains(magnifier->geometry()));

    const QPoint next(20, 30);
    moveHeld(image, next);
    QCOMPARE(magnifier->pixelText(), u"x = 20, y = 30"_s);
    QCOMPARE(magnifiedCentre(magnifier), bitmap.pixel(next));

    QTest::mouseRelease(image, Qt::LeftButton, {}, next);
    QVERIFY(!magnifier->isVisible());

    // Looking changes nothing of the lesson.
    QCOMPARE(passes.count(), 0);
    VERIFY_SAME_IMAGE(*image->image(), bitmap);
    QCOMPARE(fixture.control<QPlainTextEdit>(u"Memo1"_s)->toPlainText(), memo);
    QCOMPARE(command->currentIndex(), 2);
}

void TestMagnifier::namesThePixelUnderThePointer_data()
{
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<QPoint>("pixel");
    // At a fractional scale factor a drawing pixel covers several screen pixels, and the pointer's
    // position has a fraction.
    QTest::newRow("scale 2, right and bottom half") << QPointF(37.5, 112.5) << QPoint(37, 112);
    // The expected pixel is the pointer's position rounded down: 37.6667 and 112.6667 fall in
    // pixel (37, 112), and 36.999 still falls in 36.
    QTest::newRow("scale 1.5, last third") << QPointF(37.6667, 112.6667) << QPoint(37, 112);
    QTest::newRow("just short of the next pixel") << QPointF(36.999, 111.999) << QPoint(36, 111);
    QTest::newRow("the pixel's top-left corner") << QPointF(36.0, 111.0) << QPoint(36, 111);
    QTest::newRow("last column and row") << QPointF(149.5, 424.75) << QPoint(149, 424);
    // A position half a pixel outside is taken to the first pixel, (0, 0), rather than rounded
    // down to −1.
    QTest::newRow("half a pixel beyond the left and top edge")
        << QPointF(-0.5, -0.5) << QPoint(0, 0);
}

void TestMagnifier::namesThePixelUnderThePointer()
{
    QFETCH(QPointF, pointer);
    QFETCH(QPoint, pixel);
    FormFixture fixture;
    fixture.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.form.get()));
    auto *image = fixture.control<window::ImageView>(u"Image1"_s);
    // The event is built by hand so that it carries a QPointF position with its fraction.
    QMouseEvent press(QEvent::MouseButtonPress, pointer, image->mapToGlobal(pointer),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(image, &press);
    const Magnifier *magnifier = image->magnifier();
    QVERIFY(magnifier && magnifier->isVisible());
    // point() is the drawing pixel, and pixelText() must agree with it.
    QCOMPARE(magnifier->point(), pixel);
    QCOMPARE(magnifier->pixelText(), u"x = %1, y = %2"_s.arg(pixel.x()).arg(pixel.y()));
}

QTEST_MAIN(TestMagnifier)
#include "tst_magnifier.moc"
