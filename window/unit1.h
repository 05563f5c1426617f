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

Q_SIGNALS:
    // After every update pass.
    void lessonUpdated();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void SetUpWindow();
    void SetUpControls();
    void fitOuterSize();

    lesson::Lesson m_lesson;

    ImageView *Image1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label9;
    QLabel *Label10;
    QLabel *Label11;
    QLabel *Label12;
    QLabel *Label13;
    QLabel *Label14;
    QLabel *Label15;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QSlider *TrackBar2;
    QSlider *TrackBar3;
    QSlider *TrackBar4;
    QSlider *TrackBar5;
    std::array<SelectorBox *, lesson::SelectorCount> comboBoxes{}; // ComboBox1 .. ComboBox10
    QPlainTextEdit *Memo1;
    QPlainTextEdit *Memo2;
    QToolButton *SpeedButton1;
    QToolButton *SpeedButton2;
    QToolButton *SpeedButton3;
    QToolButton *SpeedButton4;
    QToolButton *SpeedButton5;
    QTimer *Timer1;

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
