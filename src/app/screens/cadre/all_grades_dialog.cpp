#include "screens/cadre/all_grades_dialog.h"

#include "services/cadre/cadre_api_service.h"
#include "widgets/cards/card_button.h"
#include "widgets/forms/dialog_buttons.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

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
    icon->setPixmap(glyphIcon(glyphs::kBook, classView ? AppTheme::accentBlue : AppTheme::textStrong, 24)
                        .pixmap(24, 24));
    titleRow->addWidget(icon, 0, Qt::AlignTop);
    titleRow->addSpacing(8);
    const QString titleText = classView ? student.displayName() : QStringLiteral("Note - ") + student.displayName();
    QLabel *title = plainLabel(QString(), dialog,
                               AppTheme::textStyle(classView ? AppTheme::fontHeading : AppTheme::fontDialogTitle,
                                                   QColor(), true));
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
    setVariant(body, variant::kPlainText);
    setTextStyle(body, AppTheme::fontBodyLarge);
    body->setAccessibleName(titleText);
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
    keepButtonRowLast(dialog, {close});
    dialog->resize(classView ? 560 : 480, 480);
    dialog->open();
}

} // namespace

void showAllGrades(PageWork &work, const Student &student, AllGradesStyle style)
{
    QWidget *page = work.page();
    if (!page)
        return;
    work.runBusy<AllGrades>(
        work.service<CadreApiService>()->getStudentAllGrades(student.idEleviSiiir),
        [page, student, style](AllGrades grades) { showResult(page, student, cleanNotare(grades.notare), style); },
        work.showFailure(QStringLiteral("Eroare: "), {}, 0, SnackBar::neutral));
}

} // namespace zentrix::cadre
