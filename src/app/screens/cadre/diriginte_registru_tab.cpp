#include "screens/cadre/diriginte_registru_tab.h"

#include "services/cadre_api_service.h"
#include "widgets/card_list_view.h"
#include "widgets/glyph_icon.h"
#include "widgets/theme.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace zentrix::cadre {

namespace {

int wholeOrZero(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

QString orDash(const std::optional<QString> &value)
{
    return value ? *value : QStringLiteral("-");
}

} // namespace

QJsonObject registruBody(const QJsonValue &cnp, const QString &numar, const QString &volumul, const QString &pagina)
{
    QJsonObject body;
    body.insert(QStringLiteral("cnp"), cnp);
    body.insert(QStringLiteral("numar"), wholeOrZero(numar));
    body.insert(QStringLiteral("volumul"), volumul.trimmed());
    body.insert(QStringLiteral("pagina"), wholeOrZero(pagina));
    return body;
}

RowLook registruLook(const RegistruElev &row)
{
    RowLook look;
    const bool complete = row.complete();
    look.circle = complete ? AppTheme::successLight : AppTheme::errorLight;
    look.glyph = complete ? glyphs::kCheck : glyphs::kCross;
    look.mark = complete ? AppTheme::success : AppTheme::error;
    look.title = row.nume.lista;
    if (complete) {
        look.lines << RowLine{QStringLiteral("Nr: ") + orDash(row.registru.numar) + QStringLiteral(" · Vol: ")
                              + orDash(row.registru.volumul) + QStringLiteral(" · Pag: ")
                              + orDash(row.registru.pagina)};
    } else {
        look.lines << RowLine{QStringLiteral("Fără date registru"), AppTheme::textMuted};
    }
    return look;
}

RegistruMatricolTab::RegistruMatricolTab(AppContext &context, QWidget *parent)
    : DiriginteTab(context, QStringLiteral("registruTab"), QStringLiteral("registruList"), parent),
      m_rows(new RegisterRowsModel<RegistruElev>(&registruLook, this)),
      m_band(new ProgressBand(QStringLiteral("Registru completat: "),
                              {glyphs::kBook, AppTheme::brown, AppTheme::brownSurface, AppTheme::brownBar,
                               AppTheme::brownTrack}))
{
    setHeader(m_band);
    list()->setAccessibleName(QStringLiteral("Registru matricol"));
    list()->setCards(m_rows, new RowCardDelegate(list()), true);
    connect(list(), &CardListView::opened, this, [this](const QModelIndex &index) { editRow(index.row()); });
    connect(list(), &CardListView::actionTriggered, this, [this](const QModelIndex &index, const QString &action) {
        if (action == kEditAction)
            editRow(index.row());
    });
    reload();
}

void RegistruMatricolTab::reload()
{
    loadRows<QList<RegistruElev>>(m_work->service<CadreApiService>()->getDiriginteRegistru(),
                                  [this](QList<RegistruElev> rows) {
                                      int complete = 0;
                                      for (const RegistruElev &row : rows)
                                          complete += row.complete() ? 1 : 0;
                                      m_band->setCounts(complete, int(rows.size()));
                                      m_rows->setItems(std::move(rows));
                                      return m_rows->rowCount() > 0;
                                  });
}

void RegistruMatricolTab::editRow(int row)
{
    if (row < 0 || row >= m_rows->rowCount())
        return;
    const RegistruElev pupil = m_rows->item(row);
    auto *dialog = new FormDialog(editorOptions(QStringLiteral("registruEditor"),
                                                QStringLiteral("Registru Matricol — ") + pupil.nume.editor, 400),
                                  this);
    // Digits only; nine of them always read as a whole number.
    const auto digits = [dialog](const QString &name, const std::optional<QString> &value) {
        auto *edit = new QLineEdit(value.value_or(QString()), dialog);
        edit->setObjectName(name);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edit));
        edit->setInputMethodHints(Qt::ImhDigitsOnly);
        return edit;
    };
    QLineEdit *numar = digits(QStringLiteral("field_numar"), pupil.registru.numar);
    auto *volumul = new QLineEdit(pupil.registru.volumul.value_or(QString()), dialog);
    volumul->setObjectName(QStringLiteral("field_volumul"));
    QLineEdit *pagina = digits(QStringLiteral("field_pagina"), pupil.registru.pagina);
    dialog->addField(QStringLiteral("Număr"), numar);
    dialog->addField(QStringLiteral("Volumul"), volumul);
    dialog->addField(QStringLiteral("Pagina"), pagina);

    const QJsonValue cnp = pupil.cnp;
    runEditor(dialog, [numar, volumul, pagina, cnp](PageWork &work) {
        return work.service<CadreApiService>()->saveDiriginteRegistru(
            registruBody(cnp, numar->text(), volumul->text(), pagina->text()));
    });
}

} // namespace zentrix::cadre
