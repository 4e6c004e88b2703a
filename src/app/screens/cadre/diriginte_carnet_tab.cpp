#include "screens/cadre/diriginte_carnet_tab.h"

#include "core/errors.h"
#include "services/cadre/cadre_api_service.h"
#include "services/cadre/pdf_carnet_service.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/dialog_buttons.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/pages/pdf_preview_page.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrix::cadre {

namespace {

const QString kChooseElev = QStringLiteral("Selectați un elev din lista din stânga");
// How long a failed record book's message shows.
constexpr int kFailureMs = 4000;

} // namespace

CarnetTotals carnetTotals(const CarnetElev &carnet)
{
    CarnetTotals totals;
    for (const CarnetDisciplina &d : carnet.discipline)
        for (const CarnetAbsenta &a : d.absente) {
            ++totals.total;
            if (a.motivat)
                ++totals.motivate;
            else
                ++totals.nemotivate;
        }
    return totals;
}

RowLook disciplinaLook(const CarnetDisciplina &d, bool expanded)
{
    RowLook look;
    look.circle = AppTheme::primaryContainer;
    look.glyph = glyphs::kBook;
    look.mark = AppTheme::accentBlue;
    look.title = d.disciplina;
    int motivate = 0;
    for (const CarnetAbsenta &a : d.absente)
        motivate += a.motivat ? 1 : 0;
    const int nemotivate = int(d.absente.size()) - motivate;
    // The grades in grey, the motivated absences in green, the others in red.
    RowLine counts;
    counts.pieces << RowPiece{QString::number(d.note.size()) + QStringLiteral(" note")};
    if (motivate > 0)
        counts.pieces << RowPiece{QStringLiteral("  ") + QString::number(motivate) + QStringLiteral(" mot."),
                                  AppTheme::successStrong};
    if (nemotivate > 0)
        counts.pieces << RowPiece{QStringLiteral("  ") + QString::number(nemotivate) + QStringLiteral(" nemot."),
                                  AppTheme::errorStrong};
    look.lines << counts;
    if (const std::optional<QString> medie = d.medieText()) {
        look.pill = QStringLiteral("Media: ") + *medie;
        look.pillFill = AppTheme::blueSurface;
        look.pillInk = AppTheme::primary;
    }
    if (!expanded)
        return look;
    if (!d.note.isEmpty()) {
        look.lines << RowLine{QStringLiteral("Note:"), AppTheme::textPrimary, AppTheme::fontCaption, true};
        // The grades as chips, a few a line, so none is cut off.
        for (int i = 0; i < d.note.size(); i += 4) {
            RowLine chips;
            chips.color = AppTheme::textPrimary;
            for (const CarnetNota &n : d.note.mid(i, 4))
                chips.pieces << RowPiece{n.nota + QStringLiteral(" (") + n.data + QStringLiteral(") "),
                                         AppTheme::textPrimary, AppTheme::blueSurface};
            look.lines << chips;
        }
    }
    if (!d.absente.isEmpty()) {
        look.lines << RowLine{QStringLiteral("Absențe:"), AppTheme::textPrimary, AppTheme::fontCaption, true};
        for (const CarnetAbsenta &a : d.absente) {
            const QColor mark = a.motivat ? AppTheme::successStrong : AppTheme::errorStrong;
            // A green or red mark, the date, then its state in that colour.
            RowLine line;
            line.pieces << RowPiece{QString(), mark, {}, a.motivat ? glyphs::kCheck : glyphs::kAbsence}
                        << RowPiece{a.data + QStringLiteral(" — "), AppTheme::textPrimary}
                        << RowPiece{a.motivat ? QStringLiteral("Motivată") : QStringLiteral("Nemotivată"), mark};
            look.lines << line;
        }
    }
    return look;
}

void EleviClasaModel::setChosen(std::optional<int> id)
{
    m_chosen = id;
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

QVariant EleviClasaModel::itemData(const ElevClasa &elev, int row, int role) const
{
    const bool chosen = m_chosen && *m_chosen == elev.idEleviSiiir;
    switch (role) {
    case Qt::DisplayRole:
        return elev.nume;
    case Qt::AccessibleTextRole:
        return QString::number(row + 1) + QStringLiteral(". ") + elev.nume
               + (chosen ? QStringLiteral(", ales") : QString());
    case PressNameRole:
        return QStringLiteral("Deschide carnetul");
    case kLookRole: {
        RowLook look;
        look.circle = chosen ? AppTheme::accentBlue : AppTheme::outline;
        // The chosen pupil's row is drawn selected.
        if (chosen)
            look.fill = AppTheme::blueLight;
        look.mark = chosen ? AppTheme::onPrimary : AppTheme::textPrimary;
        look.badge = QString::number(row + 1);
        look.title = elev.nume;
        return QVariant::fromValue(look);
    }
    default:
        return {};
    }
}

void CarnetDisciplineModel::setSubjects(QList<CarnetDisciplina> subjects)
{
    m_expanded.clear();
    setItems(std::move(subjects));
}

void CarnetDisciplineModel::toggle(int row)
{
    if (!isOpenable(row))
        return;
    if (!m_expanded.remove(row))
        m_expanded.insert(row);
    // The card's height changes with it.
    beginResetModel();
    endResetModel();
}

QVariant CarnetDisciplineModel::itemData(const CarnetDisciplina &d, int row, int role) const
{
    const bool expanded = m_expanded.contains(row);
    switch (role) {
    case Qt::DisplayRole:
        return d.disciplina;
    case Qt::AccessibleTextRole:
        return disciplinaLook(d, expanded).accessibleText();
    case PressNameRole:
        return expanded ? QStringLiteral("Restrânge") : QStringLiteral("Extinde");
    case ExpandedRole:
        return expanded;
    case kLookRole:
        return QVariant::fromValue(disciplinaLook(d, expanded));
    default:
        return {};
    }
}

namespace {

QLabel *counter(const QString &label, const QColor &surface, const QColor &color, QWidget *parent,
                const QString &name, QHBoxLayout *row)
{
    auto *box = new QFrame(parent);
    box->setObjectName(name + QStringLiteral("Box"));
    setSurface(box, {surface, {}, 12});
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(8, 10, 8, 10);
    column->setSpacing(0);
    QLabel *value = plainLabel(QStringLiteral("0"), box, AppTheme::textStyle(AppTheme::fontDisplaySmall, color, true), name);
    value->setAlignment(Qt::AlignCenter);
    QLabel *caption = plainLabel(label, box, AppTheme::textStyle(AppTheme::fontHint, color));
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(value);
    column->addWidget(caption);
    row->addWidget(box, 1);
    return value;
}

} // namespace

CarnetElevTab::CarnetElevTab(AppContext &context, const QString &clasa, QWidget *parent)
    : DiriginteTab(context, QStringLiteral("carnetTab"), QStringLiteral("eleviList"), parent), m_clasa(clasa),
      m_pupils(new EleviClasaModel(this)), m_subjects(new CarnetDisciplineModel(this)), m_book(new LoadStateView)
{
    // The pupils: a strip with their number above the list, 280 wide.
    auto *strip = new QFrame;
    strip->setObjectName(QStringLiteral("eleviStrip"));
    setSurface(strip, {AppTheme::primaryContainer});
    auto *stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(12, 12, 12, 12);
    auto *stripIcon = new QLabel(strip);
    stripIcon->setPixmap(glyphIcon(glyphs::kList, AppTheme::accentBlue, 20).pixmap(20, 20));
    m_pupilsTitle = plainLabel(QString(), strip, AppTheme::textStyle(AppTheme::fontBodyLarge, QColor(), true),
                               QStringLiteral("eleviTitle"));
    stripRow->addWidget(stripIcon);
    stripRow->addWidget(m_pupilsTitle, 1);
    takeListOut();
    list()->setAccessibleName(QStringLiteral("Elevi"));
    list()->setCards(m_pupils, new RowCardDelegate(list()), true);
    connect(list(), &CardListView::opened, this, [this](const QModelIndex &index) { choose(index.row()); });

    // The record book.
    auto *bookContent = new QWidget;
    auto *bookColumn = new QVBoxLayout(bookContent);
    bookColumn->setContentsMargins(16, 16, 16, 0);
    auto *nameCard = new QFrame(bookContent);
    nameCard->setObjectName(QStringLiteral("nameCard"));
    setSurface(nameCard, {AppTheme::surface, AppTheme::outline, 12});
    auto *cardColumn = new QVBoxLayout(nameCard);
    cardColumn->setContentsMargins(16, 16, 16, 16);
    auto *nameRow = new QHBoxLayout;
    m_badge = plainLabel(QString(), nameCard,
                         QStringLiteral("QLabel { background: %1; color: %2; border-radius: 22px; font-size: %3px; }")
                             .arg(AppTheme::css(AppTheme::primaryContainer), AppTheme::css(AppTheme::primary))
                             .arg(AppTheme::fontDialogTitle),
                         QStringLiteral("carnetBadge"));
    m_badge->setFixedSize(44, 44);
    m_badge->setAlignment(Qt::AlignCenter);
    m_name = plainLabel(QString(), nameCard, AppTheme::textStyle(AppTheme::fontHeading, QColor(), true),
                        QStringLiteral("carnetName"));
    nameRow->addWidget(m_badge);
    nameRow->addSpacing(12);
    nameRow->addWidget(m_name, 1);
    cardColumn->addLayout(nameRow);
    cardColumn->addSpacing(12);
    auto *counters = new QHBoxLayout;
    counters->setSpacing(8);
    m_nemotivate = counter(QStringLiteral("Nemotivate"), AppTheme::errorSurface, AppTheme::errorStrong, nameCard,
                           QStringLiteral("nemotivateCount"), counters);
    m_motivate = counter(QStringLiteral("Motivate"), AppTheme::primaryContainer, AppTheme::primary, nameCard,
                         QStringLiteral("motivateCount"), counters);
    m_total = counter(QStringLiteral("Total"), AppTheme::successSurface, AppTheme::successDark, nameCard,
                      QStringLiteral("totalCount"), counters);
    cardColumn->addLayout(counters);
    cardColumn->addSpacing(12);
    m_pdf = makeFilledButton(QStringLiteral("Generează PDF Carnet"), nameCard, QStringLiteral("carnetPdfButton"));
    connect(m_pdf, &QPushButton::clicked, this, &CarnetElevTab::generatePdf);
    cardColumn->addWidget(m_pdf);
    bookColumn->addWidget(nameCard);
    auto *subjects = new CardListView(QStringLiteral("disciplineList"), bookContent);
    subjects->setAccessibleName(QStringLiteral("Discipline"));
    subjects->setCards(m_subjects, new RowCardDelegate(subjects), false);
    connect(subjects, &CardListView::opened, this, [this, subjects](const QModelIndex &index) {
        const int row = index.row();
        m_subjects->toggle(row);
        subjects->setCurrentIndex(m_subjects->index(row));
    });
    bookColumn->addWidget(subjects, 1);
    m_book->setObjectName(QStringLiteral("carnetView"));
    m_book->setContent(bookContent);
    m_book->setEmptyIcon(glyphs::kPerson, AppTheme::textMuted, 48);
    m_book->showEmpty(kChooseElev);

    // The list of pupils 280 wide at the left, the record book at the right.
    auto *split = new QWidget;
    auto *splitRow = new QHBoxLayout(split);
    splitRow->setContentsMargins(0, 0, 0, 0);
    splitRow->setSpacing(0);
    auto *left = new QWidget;
    left->setFixedWidth(280);
    auto *leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->setSpacing(0);
    leftColumn->addWidget(strip);
    leftColumn->addWidget(list(), 1);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::VLine);
    setVariant(divider, variant::kDivider);
    splitRow->addWidget(left);
    splitRow->addWidget(divider);
    splitRow->addWidget(m_book, 1);
    addAboveList(split);
    reload();
}

void CarnetElevTab::reload()
{
    loadRows<QList<ElevClasa>>(m_work->service<CadreApiService>()->getEleviClasa(), [this](QList<ElevClasa> elevi) {
        m_pupilsTitle->setText(QStringLiteral("Elevi (") + QString::number(elevi.size()) + QLatin1Char(')'));
        m_pupils->setItems(std::move(elevi));
        return true;
    });
}

void CarnetElevTab::choose(int row)
{
    if (row < 0 || row >= m_pupils->rowCount())
        return;
    const int id = m_pupils->item(row).idEleviSiiir;
    m_pupils->setChosen(id);
    m_carnet.reset();
    // Only the newest load of the view is shown: a reply for a pupil chosen
    // before is dropped. A failure is said in red for 4 seconds and the
    // right side asks for a pupil again.
    m_book->showLoading();
    m_work->latest<CarnetElev>(
        m_book, m_work->service<CadreApiService>()->getCarnetElev(id),
        [this](CarnetElev carnet) {
            if (showCarnet(std::move(carnet)))
                m_book->showContent();
        },
        m_work->showFailure(QString(), [this](const QString &) { m_book->showEmpty(kChooseElev); },
                            kFailureMs));
}

bool CarnetElevTab::showCarnet(CarnetElev carnet)
{
    const CarnetTotals totals = carnetTotals(carnet);
    m_badge->setText(carnet.numeElev.isEmpty() ? QStringLiteral("?") : carnet.numeElev.left(1).toUpper());
    m_name->setText(carnet.numeElev);
    m_nemotivate->setText(QString::number(totals.nemotivate));
    m_motivate->setText(QString::number(totals.motivate));
    m_total->setText(QString::number(totals.total));
    m_subjects->setSubjects(carnet.discipline);
    m_carnet = std::move(carnet);
    return true;
}

void CarnetElevTab::generatePdf()
{
    if (!m_carnet)
        return;
    // The message is drawn now, before the document is built on this
    // thread, so it shows while the user waits.
    if (SnackBar *bar = SnackBar::show(this, QStringLiteral("Se generează PDF...")))
        bar->repaint();
    // The document is built in memory and shown from there; no copy of it
    // is written anywhere until the user saves it.
    const QString name = m_carnet->numeElev;
    try {
        const QByteArray pdf = PdfCarnetService::genereazaCarnet(*m_carnet, m_clasa);
        const QString title = QStringLiteral("Carnet — ") + name;
        if (PdfPreviewPage *page = PdfPreviewPage::push(m_context, title, pdf, title))
            page->setActionToolTip(kSaveToolTip);
    } catch (...) {
        m_work->showFailure(QStringLiteral("Eroare PDF: "))(currentExceptionText());
    }
}

} // namespace zentrix::cadre
