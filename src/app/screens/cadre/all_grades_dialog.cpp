#include "screens/cadre/all_grades_dialog.h"

#include "core/errors.h"
#include "services/cadre_api_service.h"
#include "widgets/card_button.h"
#include "widgets/dialog_buttons.h"
#include "widgets/glyph_icon.h"
#include "widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrix::cadre {

QString cleanNotare(const QString &notare)
{
    QString text = notare;
    text.replace(QStringLiteral("<br><br>"), QStringLiteral("\n\n"));
    text.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    return text.trimmed();
}

BusyDialog::BusyDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("busyDialog"));
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *bar = new QProgressBar(this);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedSize(160, 6);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->addWidget(bar);
}

namespace {

void showResult(QWidget *page, const Student &student, const QString &text, AllGradesStyle style)
{
    const bool classView = style == AllGradesStyle::ClassView;
    auto *dialog = new QDialog(page);
    dialog->setObjectName(QStringLiteral("allGradesDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(student.displayName());
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 20, 24, 16);

    auto *titleRow = new QHBoxLayout;
    auto *icon = new QLabel(dialog);
    icon->setPixmap(glyphIcon(glyphs::kBook, classView ? QColor(0x21, 0x96, 0xF3) : QColor(0x42, 0x42, 0x42), 24)
                        .pixmap(24, 24));
    titleRow->addWidget(icon, 0, Qt::AlignTop);
    titleRow->addSpacing(8);
    const QString titleText = classView ? student.displayName() : QStringLiteral("Note - ") + student.displayName();
    QLabel *title = plainLabel(QString(), dialog,
                               classView ? QStringLiteral("font-size: 16px; font-weight: bold;")
                                         : QStringLiteral("font-size: 18px; font-weight: bold;"));
    title->setObjectName(QStringLiteral("allGradesTitle"));
    if (classView) {
        // One line, cut with an ellipsis.
        title->setText(title->fontMetrics().elidedText(titleText, Qt::ElideRight, 460));
    } else {
        title->setText(titleText);
        title->setWordWrap(true);
    }
    titleRow->addWidget(title, 1);
    layout->addLayout(titleRow);
    layout->addSpacing(12);

    auto *body = new QPlainTextEdit(dialog);
    body->setObjectName(QStringLiteral("allGradesText"));
    body->setReadOnly(true);
    body->setFrameShape(QFrame::NoFrame);
    body->setStyleSheet(QStringLiteral("QPlainTextEdit { font-size: 14px; background: transparent; border: none; }"));
    const QString empty = classView ? QStringLiteral("Nu există note înregistrate pentru acest elev.")
                                    : QStringLiteral("Nu există note înregistrate.");
    body->setPlainText(text.isEmpty() ? empty : text);
    layout->addWidget(body, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *close = makeTextButton(QStringLiteral("Închide"), dialog, QStringLiteral("closeButton"));
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    dialog->resize(classView ? 560 : 480, 480);
    dialog->open();
}

} // namespace

QCoro::Task<> showAllGrades(QPointer<QWidget> page, std::shared_ptr<CadreApiService> service, Student student,
                            AllGradesStyle style)
{
    if (!page)
        co_return;
    QPointer<BusyDialog> busy = new BusyDialog(page);
    busy->open();
    QString notare;
    QString failure;
    bool failed = false;
    try {
        const AllGrades grades = co_await service->getStudentAllGrades(student.idEleviSiiir);
        notare = grades.notare;
    } catch (...) {
        failure = currentExceptionText();
        failed = true;
    }
    if (!page)
        co_return;
    if (busy)
        busy->finish();
    if (failed) {
        SnackBar::show(page, QStringLiteral("Eroare: ") + failure);
        co_return;
    }
    showResult(page, student, cleanNotare(notare), style);
}

} // namespace zentrix::cadre
