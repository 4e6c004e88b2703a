#include "screens/cadre/diriginte_absente_tab.h"

#include "services/cadre/cadre_api_service.h"
#include "widgets/forms/busy_button.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/cards/card_painter.h"
#include "widgets/forms/dialog_buttons.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <functional>

namespace zentrix::cadre {

namespace {

constexpr int kCaptionHeight = 26;
constexpr int kAbsenceHeight = 44;
constexpr int kCheckSize = 18;

// The id a row may be chosen by: a whole number above 0, else 0.
int choosableId(const AbsentaNemotivata &absence)
{
    const int id = absence.idOrZero();
    return id > 0 ? id : 0;
}

// The absences a pupil's card shows: by subject when the server groups
// them, otherwise the flat list. each gets the caption of a new group (or
// none) and the row's subject.
void forEachShown(const ElevAbsente &pupil,
                  const std::function<void(const QString *caption, const QString &subject,
                                           const AbsentaNemotivata &absence)> &each)
{
    if (!pupil.discipline.isEmpty()) {
        for (const GrupaAbsente &group : pupil.discipline) {
            each(&group.disciplina, group.disciplina, AbsentaNemotivata{});
            for (const AbsentaNemotivata &absence : group.absente)
                each(nullptr, group.disciplina, absence);
        }
        return;
    }
    for (const AbsentaNemotivata &absence : pupil.absente)
        each(nullptr, absence.disciplina, absence);
}

QString absenceText(const QString &subject, const AbsentaNemotivata &absence)
{
    return subject + QStringLiteral(" — ") + absence.data;
}

} // namespace

// --- the model ---------------------------------------------------------------------

AbsenteRowsModel::AbsenteRowsModel(QObject *parent) : CardListModel(parent) {}

void AbsenteRowsModel::setElevi(QList<ElevAbsente> pupils)
{
    m_pupils = std::move(pupils);
    m_expanded.clear();
    m_selection.clear();
    rebuild();
    Q_EMIT selectionChanged();
}

void AbsenteRowsModel::rebuild()
{
    beginResetModel();
    m_rows.clear();
    for (int p = 0; p < m_pupils.size(); ++p) {
        m_rows << Row{ElevRow, p, m_pupils.at(p).nume};
        if (!m_expanded.contains(p))
            continue;
        forEachShown(m_pupils.at(p), [this, p](const QString *caption, const QString &subject,
                                               const AbsentaNemotivata &absence) {
            if (caption)
                m_rows << Row{CaptionRow, p, *caption};
            else
                m_rows << Row{AbsenceRow, p, absenceText(subject, absence), choosableId(absence)};
        });
    }
    endResetModel();
}

int AbsenteRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

RowLook AbsenteRowsModel::pupilLook(const ElevAbsente &pupil) const
{
    RowLook look;
    look.circle = AppTheme::errorLight;
    look.badge = pupil.totalAbsenteText();
    look.mark = AppTheme::errorDeep;
    look.title = pupil.nume;
    look.lines << RowLine{pupil.totalAbsenteText() + QStringLiteral(" absențe nemotivate"),
                          AppTheme::textLabel, AppTheme::fontBody};
    return look;
}

QVariant AbsenteRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.text;
    case KindRole:
        return int(row.kind);
    case AbsenceIdRole:
        return row.id;
    default:
        break;
    }
    if (row.kind == ElevRow) {
        const bool expanded = m_expanded.contains(row.pupil);
        const RowLook look = pupilLook(m_pupils.at(row.pupil));
        switch (role) {
        case kLookRole:
            return QVariant::fromValue(look);
        case ExpandedRole:
            return expanded;
        case Qt::AccessibleTextRole:
            return look.accessibleText();
        case PressNameRole:
            return expanded ? QStringLiteral("Restrânge") : QStringLiteral("Extinde");
        default:
            return {};
        }
    }
    if (row.kind == AbsenceRow) {
        const bool chosen = row.id > 0 && m_selection.contains(row.id);
        switch (role) {
        case Qt::CheckStateRole:
            return chosen ? Qt::Checked : Qt::Unchecked;
        case PressNameRole:
            return chosen ? QStringLiteral("Deselectează") : QStringLiteral("Selectează");
        default:
            return {};
        }
    }
    return {};
}

bool AbsenteRowsModel::isOpenable(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return false;
    const Row &r = m_rows.at(row);
    return r.kind == ElevRow || (r.kind == AbsenceRow && r.id > 0);
}

void AbsenteRowsModel::activate(int row)
{
    if (!isOpenable(row))
        return;
    const Row r = m_rows.at(row);
    if (r.kind == ElevRow)
        setExpanded(r.pupil, !m_expanded.contains(r.pupil));
    else
        toggle(r.id);
}

void AbsenteRowsModel::setExpanded(int pupil, bool expanded)
{
    if (pupil < 0 || pupil >= m_pupils.size() || m_expanded.contains(pupil) == expanded)
        return;
    if (expanded)
        m_expanded.insert(pupil);
    else
        m_expanded.remove(pupil);
    rebuild();
}

void AbsenteRowsModel::expandAll()
{
    for (int p = 0; p < m_pupils.size(); ++p)
        m_expanded.insert(p);
    rebuild();
}

void AbsenteRowsModel::selectAll()
{
    for (const ElevAbsente &pupil : std::as_const(m_pupils)) {
        forEachShown(pupil, [this](const QString *caption, const QString &, const AbsentaNemotivata &absence) {
            const int id = caption ? 0 : choosableId(absence);
            if (id > 0 && !m_selection.contains(id))
                m_selection << id;
        });
    }
    selectionTouched();
}

void AbsenteRowsModel::clearSelection()
{
    m_selection.clear();
    selectionTouched();
}

void AbsenteRowsModel::toggle(int id)
{
    if (id <= 0)
        return;
    if (!m_selection.removeOne(id))
        m_selection << id;
    selectionTouched();
}

void AbsenteRowsModel::selectionTouched()
{
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
    Q_EMIT selectionChanged();
}

QList<int> AbsenteRowsModel::rowsOfAbsence(int id) const
{
    QList<int> rows;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).kind == AbsenceRow && m_rows.at(i).id == id)
            rows << i;
    return rows;
}

// --- the cards ---------------------------------------------------------------------

AbsenteCardDelegate::AbsenteCardDelegate(QObject *parent) : CardDelegate(rowMetrics(), parent) {}

namespace {

AbsenteRowsModel::Kind kindOf(const QModelIndex &index)
{
    return AbsenteRowsModel::Kind(index.data(AbsenteRowsModel::KindRole).toInt());
}

} // namespace

int AbsenteCardDelegate::cardHeight(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    switch (kindOf(index)) {
    case AbsenteRowsModel::ElevRow:
        return index.data(kLookRole).value<RowLook>().cardHeight();
    case AbsenteRowsModel::CaptionRow:
        return kCaptionHeight;
    case AbsenteRowsModel::AbsenceRow:
        break;
    }
    return kAbsenceHeight;
}

bool AbsenteCardDelegate::hasFrame(const QModelIndex &index) const
{
    return kindOf(index) != AbsenteRowsModel::CaptionRow;
}

int AbsenteCardDelegate::trailingWidth(const QModelIndex &index) const
{
    return kindOf(index) == AbsenteRowsModel::CaptionRow ? 0 : 28;
}

void AbsenteCardDelegate::paintTrailing(QPainter *painter, const QRect &trailing, const QStyleOptionViewItem &,
                                        const QModelIndex &index) const
{
    if (kindOf(index) == AbsenteRowsModel::ElevRow) {
        const bool expanded = index.data(AbsenteRowsModel::ExpandedRole).toBool();
        card::paintGlyph(painter, trailing, expanded ? glyphs::kFilter : glyphs::kChevron, AppTheme::textSecondary,
                         expanded ? 14 : 22);
    } else {
        card::paintGlyph(painter, trailing, glyphs::kCalendar, AppTheme::errorSoft, 18);
    }
}

void AbsenteCardDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const QColor text = option.palette.color(QPalette::Text);
    switch (kindOf(index)) {
    case AbsenteRowsModel::ElevRow:
        index.data(kLookRole).value<RowLook>().paint(painter, content, option.font, text);
        return;
    case AbsenteRowsModel::CaptionRow:
        card::paintLine(painter, content.adjusted(16, 4, -8, 0), index.data(Qt::DisplayRole).toString(),
                        card::font(option.font, AppTheme::fontCaption, QFont::Bold), AppTheme::textLabel);
        return;
    case AbsenteRowsModel::AbsenceRow:
        break;
    }
    const bool choosable = index.data(AbsenteRowsModel::AbsenceIdRole).toInt() > 0;
    QStyleOptionButton check;
    check.rect = QRect(content.left() + 24, content.center().y() - kCheckSize / 2 + 1, kCheckSize, kCheckSize);
    check.state = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked ? QStyle::State_On
                                                                                        : QStyle::State_Off;
    if (choosable)
        check.state |= QStyle::State_Enabled;
    check.palette = option.palette;
    const QStyle *style = option.widget ? option.widget->style() : nullptr;
    if (style)
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, painter, option.widget);
    const int left = check.rect.right() + 14;
    card::paintLine(painter, QRect(left, content.top(), content.right() - left, content.height()),
                    index.data(Qt::DisplayRole).toString(), card::font(option.font, AppTheme::fontBody),
                    choosable ? text : AppTheme::textMuted);
}

// --- the tab -----------------------------------------------------------------------

AbsenteNemotivateTab::AbsenteNemotivateTab(AppContext &context, QWidget *parent)
    : DiriginteTab(context, QStringLiteral("absenteTab"), QStringLiteral("absenteList"), parent),
      m_rows(new AbsenteRowsModel(this)), m_total(nullptr), m_count(nullptr), m_motiveaza(nullptr)
{
    auto *band = new QFrame;
    band->setObjectName(QStringLiteral("absenteBand"));
    setSurface(band, {AppTheme::warningSurface});
    auto *icon = new QLabel(band);
    icon->setPixmap(glyphIcon(glyphs::kError, AppTheme::warningDeep, 22).pixmap(22, 22));
    m_total = plainLabel(QString(), band, AppTheme::textStyle(AppTheme::fontBodyLarge, AppTheme::warningText, true),
                         QStringLiteral("totalText"));
    m_count = plainLabel(QString(), band, AppTheme::textStyle(AppTheme::fontBodyLarge, QColor(), true),
                         QStringLiteral("selectionText"));
    m_motiveaza = makeFilledButton(QStringLiteral("Motivează"), band, QStringLiteral("motiveazaButton"));
    m_motiveaza->setIcon(glyphIcon(glyphs::kCheck, AppTheme::onPrimary, 18));
    setVariant(m_motiveaza, variant::kSuccess);
    connect(m_motiveaza, &QPushButton::clicked, this, &AbsenteNemotivateTab::motiveaza);
    auto *bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(12, 12, 12, 12);
    bandRow->setSpacing(8);
    bandRow->addWidget(icon);
    bandRow->addWidget(m_total);
    bandRow->addStretch();
    bandRow->addWidget(m_count);
    bandRow->addWidget(m_motiveaza);
    setHeader(band);

    auto *controls = new QWidget;
    auto *controlsRow = new QHBoxLayout(controls);
    controlsRow->setContentsMargins(12, 4, 12, 4);
    QPushButton *all = makeTextButton(QStringLiteral("Selectează tot"), controls, QStringLiteral("selectAllButton"));
    QPushButton *none = makeTextButton(QStringLiteral("Deselectează"), controls, QStringLiteral("deselectButton"));
    connect(all, &QPushButton::clicked, m_rows, &AbsenteRowsModel::selectAll);
    connect(none, &QPushButton::clicked, m_rows, &AbsenteRowsModel::clearSelection);
    controlsRow->addWidget(all);
    controlsRow->addWidget(none);
    controlsRow->addStretch();
    addAboveList(controls);

    list()->setAccessibleName(QStringLiteral("Absențe nemotivate"));
    list()->setCards(m_rows, new AbsenteCardDelegate(list()), false);
    connect(list(), &CardListView::opened, this, [this](const QModelIndex &index) {
        const int row = index.row();
        m_rows->activate(row);
        // A pupil folded or opened keeps the keyboard where it was.
        list()->setCurrentIndex(m_rows->index(row));
    });
    connect(m_rows, &AbsenteRowsModel::selectionChanged, this, &AbsenteNemotivateTab::updateSelectionBand);
    updateSelectionBand();
    reload();
}

void AbsenteNemotivateTab::reload()
{
    loadRows<AbsenteNemotivate>(m_work->service<CadreApiService>()->getAbsenteNemotivate(),
                                [this](AbsenteNemotivate absente) {
                                    m_total->setText(QStringLiteral("Total absențe nemotivate: ")
                                                     + absente.totalText());
                                    m_rows->setElevi(std::move(absente.elevi));
                                    return m_rows->rowCount() > 0;
                                },
                                QStringLiteral("Nu există absențe nemotivate"));
}

void AbsenteNemotivateTab::updateSelectionBand()
{
    const qsizetype chosen = m_rows->selection().size();
    m_count->setText(QString::number(chosen) + QStringLiteral(" selectate"));
    m_count->setVisible(chosen > 0);
    m_motiveaza->setVisible(chosen > 0);
    setButtonBusy(m_motiveaza, m_sending, AppTheme::onPrimary);
}

void AbsenteNemotivateTab::motiveaza()
{
    const QList<int> ids = m_rows->selection();
    if (ids.isEmpty() || m_sending)
        return;
    m_sending = true;
    updateSelectionBand();
    m_work->write(
        m_work->writer<CadreApiService>()->motiveazaAbsente(ids),
        // A refusal shows as the failure's own text, with no prefix.
        PageWork::WriteTexts{QString::number(ids.size()) + QStringLiteral(" absențe motivate"), QString()},
        [this] {
            m_sending = false;
            reload();
        },
        [this](const QString &) {
            // The selection stays for another try.
            m_sending = false;
            updateSelectionBand();
        });
}

} // namespace zentrix::cadre
