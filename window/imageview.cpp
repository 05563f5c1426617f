#include "window/imageview.h"

#include "window/contextmenus.h"
#include "window/magnifier.h"

#include "lesson/magnifier.h"
#include "window/savefolder.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtMath>

using namespace Qt::StringLiterals;

namespace window {

namespace {

// The file types the picture can be saved as; the suffix names the image format too.
struct PictureType
{
    QStringView filter;
    const char *suffix;
};
constexpr PictureType pictureTypes[] = {
    {u"Obrázek PNG (*.png)", "png"},
    {u"Obrázek BMP (*.bmp)", "bmp"},
};

const PictureType *typeOfFilter(const QString &filter)
{
    for (const PictureType &type : pictureTypes)
        if (type.filter == filter)
            return &type;
    return nullptr;
}

const PictureType *typeOfSuffix(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    for (const PictureType &type : pictureTypes)
        if (suffix.compare(QLatin1String(type.suffix), Qt::CaseInsensitive) == 0)
            return &type;
    return nullptr;
}

// A name that ends in one of the types' suffixes says what it holds, whatever the type list
// shows: any other program reads "kresba.bmp" as a BMP. Otherwise the type list decides, and
// where a dialog names no type, PNG.
const PictureType &chosenType(const QString &filter, const QString &path)
{
    if (const PictureType *type = typeOfSuffix(path))
        return *type;
    if (const PictureType *type = typeOfFilter(filter))
        return *type;
    return pictureTypes[0];
}

const QString saveTitle = u"Uložit obrázek"_s;

QString askWithFileDialog(QWidget *parent, const QString &proposedPath, const QStringList &filters,
                          QString *chosenFilter)
{
    QFileDialog dialog(parent, saveTitle);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt's own dialog adds the chosen type's suffix before it asks whether to replace a file
    // (a native one may not), and it speaks Czech with Qt's translation.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(filters);
    const QFileInfo proposed(proposedPath);
    dialog.setDirectory(proposed.absolutePath());
    dialog.selectFile(proposed.fileName());
    // The dialog itself swaps the name's suffix for the type picked; a bare name gets it added.
    const auto followType = [&dialog](const QString &filter) {
        if (const PictureType *type = typeOfFilter(filter))
            dialog.setDefaultSuffix(QLatin1String(type->suffix));
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, followType);
    if (filters.contains(*chosenFilter))
        dialog.selectNameFilter(*chosenFilter);
    followType(dialog.selectedNameFilter());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    *chosenFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().constFirst();
}

void showSaveProblem(QWidget *parent, const QString &message)
{
    QMessageBox::warning(parent, saveTitle, message);
}

SavePictureDialog &currentDialog()
{
    static SavePictureDialog dialog = askWithFileDialog;
    return dialog;
}

SavePictureReport &currentReport()
{
    static SavePictureReport report = showSaveProblem;
    return report;
}

// Writes through a temporary file that replaces the target only once it is complete, so a failed
// write leaves neither half a picture nor a broken copy of the file it was to replace. Returns
// why it failed, or an empty string.
QString writePicture(const QImage &picture, const QString &path, const char *format)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QImageWriter writer(&file, format);
    const bool written = writer.write(picture);
    // The file's own error decides: the PNG writer reports success over a failed write, and the
    // commit would rename a file that its last flush cut short (a full disk). The flush also
    // names the cause, which a write that stopped part-way leaves unknown.
    const bool flushed = file.flush();
    if (written && flushed && file.error() == QFileDevice::NoError && file.commit())
        return {};
    const QString problem =
        file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString();
    file.cancelWriting();
    return problem;
}

} // namespace

void setSavePictureDialog(SavePictureDialog dialog)
{
    currentDialog() = dialog ? std::move(dialog) : SavePictureDialog(askWithFileDialog);
}

void setSavePictureReport(SavePictureReport report)
{
    currentReport() = report ? std::move(report) : SavePictureReport(showSaveProblem);
}

ImageView::ImageView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StaticContents);
    openContextMenuOnShiftF10(this);
    // The view takes no focus, so its commands have shortcuts that work anywhere in the window,
    // shown beside them in its menu.
    const struct
    {
        QString text;
        QKeySequence keys;
        void (ImageView::*run)();
    } commands[] = {
        {u"Kopírovat obrázek"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
         &ImageView::copyImage},
        {u"Uložit obrázek…"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         &ImageView::saveImage},
    };
    for (const auto &command : commands) {
        auto *action = new QAction(command.text, this);
        action->setShortcut(command.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setShortcutVisibleInContextMenu(true);
        connectMenuCommand(action, this, command.run);
        addAction(action);
    }
}

void ImageView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        magnify(event);
    else
        QWidget::mousePressEvent(event);
}

void ImageView::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        magnify(event);
    else
        QWidget::mouseMoveEvent(event);
}

void ImageView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_magnifier)
        m_magnifier->hide();
    QWidget::mouseReleaseEvent(event);
}

void ImageView::magnify(QMouseEvent *event)
{
    if (!hasImage())
        return;
    if (!m_magnifier)
        m_magnifier = new Magnifier(this);
    // Shown 1:1, so the pixel under the pointer is the bitmap's pixel. At a fractional scale
    // factor the position has a fraction, which rounding would give to the next pixel. Held
    // beyond the edge, the loupe stays on the nearest pixel of the bitmap.
    const QPointF position = event->position();
    const platform::Point pixel =
        lesson::magnifiedPixel(position.x(), position.y(), {m_image->width(), m_image->height()});
    const QPoint point(pixel.x, pixel.y);
    m_magnifier->showAt(m_image, point, event->globalPosition().toPoint());
}

void ImageView::contextMenuEvent(QContextMenuEvent *event)
{
    if (!hasImage()) {
        QWidget::contextMenuEvent(event);
        return;
    }
    // The menu takes the mouse, so the button's release would never reach us to put it away.
    if (m_magnifier)
        m_magnifier->hide();
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_menu->setObjectName(u"PictureMenu"_s);
        m_menu->addActions(actions());
    }
    // A keyboard event's global position may be the pointer's, wherever that is.
    m_menu->popup(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                              : mapToGlobal(event->pos()));
    event->accept();
}

void ImageView::copyImage()
{
    if (!hasImage())
        return;
    // A copy of its own, so the clipboard keeps this picture while the lesson draws on; in Qt's
    // own 32-bit format, which every program that takes a picture reads.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setImage(m_image->convertToFormat(QImage::Format_RGB32));
}

void ImageView::saveImage()
{
    if (!hasImage())
        return;
    // As it was when the student chose to save it, in the 32-bit format the files are written from.
    const QImage picture = m_image->convertToFormat(QImage::Format_RGB32);
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!QFileInfo(pictures).isDir())
        pictures = QDir::homePath();
    QStringList filters;
    for (const PictureType &type : pictureTypes)
        filters.append(type.filter.toString());
    // Offered as the student last chose it.
    const PictureType &offered = pictureTypes[m_pictureType];
    QString filter = offered.filter.toString();
    const QString proposed =
        QDir(saveFolderOr(pictures)).filePath(u"grafika."_s + QLatin1String(offered.suffix));
    QString path = currentDialog()(window(), proposed, filters, &filter);
    if (path.isEmpty())
        return;
    const PictureType &type = chosenType(filter, path);
    m_pictureType = std::size_t(&type - pictureTypes);
    QString problem;
    if (QFileInfo(path).suffix().isEmpty()) {
        if (!path.endsWith(u'.'))
            path += u'.';
        path += QLatin1String(type.suffix);
        // The dialog asked about replacing the name it returned, not this one.
        if (QFileInfo::exists(path))
            problem = u"takový soubor už existuje"_s;
    }
    if (problem.isEmpty())
        problem = writePicture(picture, path, type.suffix);
    if (problem.isEmpty()) {
        rememberSaveFolder(QFileInfo(path).absolutePath());
        return;
    }
    currentReport()(window(), u"Obrázek se nepodařilo uložit do souboru „%1“: %2"_s.arg(
                                  QDir::toNativeSeparators(path), problem));
}

void ImageView::setImage(const QImage *image)
{
    m_image = image;
    setAttribute(Qt::WA_OpaquePaintEvent, image != nullptr);
    update();
}

void ImageView::paintEvent(QPaintEvent *event)
{
    if (!m_image)
        return;
    QPainter painter(this);
    // No smoothing: scaled for the screen, a pixel must stay a flat square.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(QPoint(0, 0), m_image->size()), *m_image);
    if (m_magnifier && m_magnifier->isVisible())
        m_magnifier->update(); // a pass drew while the button was held
    Q_UNUSED(event);
}

} // namespace window
