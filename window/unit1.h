#pragma once

// The lesson's one window. Its controls carry the student's choices; every
// change runs the update pass of the lesson engine and writes its result back.

#include "lesson/lesson.h"

#include <QImage>
#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSlider;
class QTimer;
class QToolButton;

namespace window {

class ImageView;
class SelectorBox;

class TForm1 : public QWidget
{
    Q_OBJECT
public:
    // The window as its form resource describes it: the controls, the window
    // font and colour, the focus order. FormCreate does the rest.
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The creation handler: SetUpWindow, then SetUpControls. Lets a failing
    // glyph load escape, as the platform does; the caller reports it.
    void FormCreate();

    void TrackBar2Change();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void Timer1Timer();
    void BannerStep();
    int bannerPosition() const { return BannerPos; }
    QColor bannerColor() const { return m_bannerColor; }

    void UpdateLesson();

    const lesson::Lesson &lessonEngine() const { return m_lesson; }
    SelectorBox *ComboBox(int number) const { return comboBoxes[std::size_t(number - 1)]; }

    static constexpr int FormWidth = 800;
    static constexpr int LastCommand = 5;
    static constexpr int FormHeight = 600;

    // Once the window manager has framed the window: the client size that makes the outer size
    // 800 x 600 with this frame.
    void fitToFrame(QSize frame);

Q_SIGNALS:
    // After every update pass.
    void lessonUpdated();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void SetUpWindow();
    void SetUpControls();
    void fitOuterSize();
    void colorHeading();

    lesson::Lesson m_lesson;

    ImageView *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *Label12 = nullptr;
    QLabel *Label13 = nullptr;
    QLabel *Label14 = nullptr;
    QLabel *Label15 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QSlider *TrackBar2 = nullptr;
    QSlider *TrackBar3 = nullptr;
    QSlider *TrackBar4 = nullptr;
    QSlider *TrackBar5 = nullptr;
    std::array<SelectorBox *, lesson::SelectorCount> comboBoxes{}; // ComboBox1 .. ComboBox10
    QPlainTextEdit *Memo1 = nullptr;
    QPlainTextEdit *Memo2 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QToolButton *SpeedButton3 = nullptr;
    QToolButton *SpeedButton4 = nullptr;
    QToolButton *SpeedButton5 = nullptr;
    QTimer *Timer1 = nullptr;

    int BaseLeft = 0;
    int BaseTop = 0;

    // The banner's characters drawn so far, kept so that a repaint shows them again.
    QImage m_bannerCells;
    QRect m_bannerStrip;
    QFont m_bannerFont;
    QColor m_bannerColor;
    int BannerPos = 0;
    bool m_outerSizeFitted = false;
};

} // namespace window
