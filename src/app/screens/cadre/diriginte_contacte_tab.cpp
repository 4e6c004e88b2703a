#include "screens/cadre/diriginte_contacte_tab.h"

#include "services/cadre/cadre_api_service.h"
#include "widgets/forms/field_action.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/cards/stat_chip.h"
#include "widgets/theme/theme.h"
#include "widgets/forms/toggle_switch.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace zentrix::cadre {

namespace {

const QString kBell = QStringLiteral("\u266A");

} // namespace

RowLook contactLook(const ContactElev &row)
{
    RowLook look;
    if (row.primescEmail) {
        look.circle = AppTheme::successLight;
        look.glyph = kBell;
        look.mark = AppTheme::success;
    } else if (row.hasEmail()) {
        look.circle = AppTheme::warningLight;
        look.glyph = glyphs::kEmail;
        look.mark = AppTheme::warning;
    } else {
        look.circle = AppTheme::errorLight;
        look.glyph = glyphs::kCross;
        look.mark = AppTheme::error;
    }
    look.title = row.nume.lista;
    if (!row.telefon.isEmpty())
        look.lines << RowLine{QStringLiteral("Tel: ") + row.telefon};
    if (row.hasEmail())
        look.lines << RowLine{QStringLiteral("Email: ") + row.email};
    if (row.primescEmail)
        look.lines << RowLine{QStringLiteral("Email activ"), AppTheme::successDark, AppTheme::fontHint, true};
    return look;
}

ContacteParintiTab::ContacteParintiTab(AppContext &context, QWidget *parent)
    : RegisterTab(context, QStringLiteral("contacteTab"), QStringLiteral("contacteList"),
                  QStringLiteral("Contacte părinți"), &contactLook, parent),
      m_withEmail(new StatChip(glyphs::kEmail, QStringLiteral("Cu email"), QStringLiteral("0"),
                               {AppTheme::deepPurpleSurface, AppTheme::deepPurpleBorder, AppTheme::deepPurpleStrong,
                                AppTheme::deepPurpleDark})),
      m_notified(new StatChip(kBell, QStringLiteral("Primesc notif."), QStringLiteral("0"),
                              {AppTheme::successSurface, AppTheme::successBorder, AppTheme::successDeep,
                               AppTheme::successDeep}))
{
    m_withEmail->setObjectName(QStringLiteral("cuEmailChip"));
    m_notified->setObjectName(QStringLiteral("notificariChip"));
    auto *band = new QFrame;
    band->setObjectName(QStringLiteral("contacteBand"));
    setSurface(band, {AppTheme::deepPurpleSurface});
    auto *refresh = new QToolButton(band);
    refresh->setObjectName(QStringLiteral("contacteRefresh"));
    refresh->setIcon(glyphIcon(glyphs::kRefresh, AppTheme::deepPurple, 20));
    refresh->setToolTip(QStringLiteral("Reîncarcă"));
    refresh->setAccessibleName(QStringLiteral("Reîncarcă"));
    refresh->setAutoRaise(true);
    refresh->setCursor(Qt::PointingHandCursor);
    connect(refresh, &QToolButton::clicked, this, &ContacteParintiTab::reload);
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(16);
    row->addWidget(m_withEmail);
    row->addWidget(m_notified);
    row->addStretch();
    row->addWidget(refresh);
    setHeader(band);
    reload();
}

void ContacteParintiTab::reload()
{
    showRows(m_work->service<CadreApiService>()->getDiriginteContacte());
}

void ContacteParintiTab::counted(const QList<ContactElev> &rows)
{
    int withEmail = 0;
    int notified = 0;
    for (const ContactElev &row : rows) {
        withEmail += row.hasEmail() ? 1 : 0;
        notified += row.primescEmail ? 1 : 0;
    }
    m_withEmail->setValue(QString::number(withEmail));
    m_notified->setValue(QString::number(notified));
}

void ContacteParintiTab::editRow(int row)
{
    const std::optional<ContactElev> found = rowAt(row);
    if (!found)
        return;
    const ContactElev &pupil = *found;
    auto *dialog = new FormDialog(editorOptions(QStringLiteral("contactEditor"),
                                                QStringLiteral("Contact — ") + pupil.nume.editor, 400),
                                  this);
    auto *telefon = new QLineEdit(pupil.telefon, dialog);
    telefon->setObjectName(QStringLiteral("field_telefon"));
    telefon->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    addFieldDecoration(telefon, glyphIcon(QStringLiteral("\u260E"), AppTheme::textSecondary, 18), QLineEdit::LeadingPosition);
    auto *email = new QLineEdit(pupil.email, dialog);
    email->setObjectName(QStringLiteral("field_email"));
    email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    addFieldDecoration(email, glyphIcon(glyphs::kEmail, AppTheme::textSecondary, 18), QLineEdit::LeadingPosition);
    auto *primesc = new ToggleSwitch(QStringLiteral("Primește notificări pe email"), dialog);
    primesc->setObjectName(QStringLiteral("field_primesc_email"));
    primesc->setChecked(pupil.primescEmail);
    dialog->addField(QStringLiteral("Telefon Părinte"), telefon);
    dialog->addField(QStringLiteral("Email Părinte"), email);
    dialog->body()->addWidget(primesc);

    runEditor(dialog, [telefon, email, primesc, pupil](PageWork &work) {
        return work.writer<CadreApiService>()->saveDiriginteContact(pupil, telefon->text(), email->text(),
                                                                    primesc->isChecked());
    });
}

} // namespace zentrix::cadre
