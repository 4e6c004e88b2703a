#include "screens/fm/diferente_medii_dialog.h"

#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/theme/plain_label.h"
#include "widgets/theme/theme.h"

#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace zentrix::fm {

namespace {

FormDialog::Options options()
{
    FormDialog::Options o;
    o.objectName = QStringLiteral("diferenteMediiDialog");
    o.title = QStringLiteral("Diferențe de calcul medii");
    o.glyph = glyphs::kError;
    o.glyphColor = AppTheme::warningDark;
    o.confirmText = QStringLiteral("Am luat la cunoștință — generează PDF");
    o.cancelText = QStringLiteral("Renunță");
    o.minimumWidth = 420;
    return o;
}

} // namespace

DiferenteMediiDialog::DiferenteMediiDialog(const QList<DiferentaMedie> &diferente, QWidget *parent)
    : FormDialog(options(), parent)
{
    setModal(true);
    setMaximumWidth(500 + 48);

    QLabel *intro = plainLabel(
        QStringLiteral("Mediile calculate din ZENTRIX diferă de mediile salvate în arhiva catalogului velmora "
                       "(cele care apar în statusul „PROMOVAT X.YZ\"):"),
        this, AppTheme::textStyle(AppTheme::fontBody), QStringLiteral("diferenteIntro"));
    intro->setWordWrap(true);
    body()->addWidget(intro);
    body()->addSpacing(12);

    auto *box = new QFrame(this);
    box->setObjectName(QStringLiteral("diferenteLista"));
    setSurface(box, {AppTheme::warningSurface, AppTheme::warningLight, 6});
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(12, 10, 12, 10);
    QStringList lines;
    for (const DiferentaMedie &diferenta : diferente)
        lines << linie(diferenta);
    auto *list = new QLabel(lines.join(QLatin1Char('\n')), box);
    list->setObjectName(QStringLiteral("diferenteLinii"));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(AppTheme::fontCaption);
    list->setFont(mono);
    list->setTextFormat(Qt::PlainText);
    list->setWordWrap(true);
    list->setTextInteractionFlags(Qt::TextSelectableByMouse);
    boxLayout->addWidget(list);
    body()->addWidget(box);
    body()->addSpacing(12);

    QLabel *note = plainLabel(
        QStringLiteral("Diferențele apar de obicei când mediile pe discipline sunt rotunjite individual înainte de "
                       "calcul, sau dacă unele discipline lipsesc din lista de medii. PDF-ul va folosi calculul "
                       "curent ZENTRIX."),
        this, AppTheme::textStyle(AppTheme::fontCaption, AppTheme::textLabel), QStringLiteral("diferenteNota"));
    QFont italic = note->font();
    italic.setItalic(true);
    note->setFont(italic);
    note->setWordWrap(true);
    body()->addWidget(note);

    confirmButton()->setIcon(glyphIcon(glyphs::kCheck, AppTheme::onPrimary, 16));
}

QString DiferenteMediiDialog::linie(const DiferentaMedie &d)
{
    return QStringLiteral("• Clasa ") + d.clasa + QStringLiteral(": calculat = ")
        + FoaieMatricolaPdfService::formatRO(d.calculata) + QStringLiteral(", arhivă = ")
        + FoaieMatricolaPdfService::formatRO(d.arhiva) + QStringLiteral(" (") + d.status + QLatin1Char(')');
}

} // namespace zentrix::fm
