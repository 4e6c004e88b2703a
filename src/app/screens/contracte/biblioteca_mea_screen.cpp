#include "screens/contracte/biblioteca_mea_screen.h"

#include "screens/contracte/foloseste_template_flow.h"

#include "core/app_context.h"
#include "models/contracte/record_labels.h"
#include "screens/contracte/record_tone.h"
#include "screens/contracte/word_edit_cycle.h"
#include "services/contracte/contract_files.h"
#include "services/contracte/contracte_session.h"
#include "services/contracte/template_uri_service.h"
#include "services/documents/output_folder.h"
#include "widgets/accessible_marks.h"
#include "widgets/controls/action_menu.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/cards/card_painter.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/controls/icon_tabs.h"
#include "widgets/theme/icons.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/accessibility/plain_widget_accessible.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/forms/toggle_switch.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QToolTip>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zentrix::contracte {

namespace {

const QString kBibliotecaUse = QStringLiteral("foloseste");
const QString kBibliotecaWord = QStringLiteral("word");
const QString kBibliotecaDownload = QStringLiteral("descarca");
const QString kBibliotecaClone = QStringLiteral("cloneaza");
const QString kBibliotecaMenu = QStringLiteral("meniu");
const QString kBibliotecaTemplateFile = QStringLiteral("template.docx");
const QString kBibliotecaUnknownSource = QStringLiteral("Sursă necunoscută");

// The library's own list of types, in its order.
const QStringList &bibliotecaTipuri()
{
    static const QStringList keys{
        QStringLiteral("contract"),   QStringLiteral("proces_verbal"), QStringLiteral("act_aditional"),
        QStringLiteral("declaratie"), QStringLiteral("anexa"),         QStringLiteral("adeverinta"),
        QStringLiteral("cerere"),     QStringLiteral("decizie"),       QStringLiteral("fisa_post"),
        QStringLiteral("conventie"),  QStringLiteral("nota_interna"),  QStringLiteral("raport"),
        QStringLiteral("adresa"),     QStringLiteral("instiintare"),   QStringLiteral("borderou"),
        QStringLiteral("catalog"),    QStringLiteral("regulament")};
    return keys;
}

bool bibliotecaContractLike(const TemplatePersonal &t)
{
    return t.tip == QLatin1String("contract") || t.tip == QLatin1String("act_aditional");
}

QString bibliotecaFileName(const TemplatePersonal &t)
{
    return t.fisierNume.value_or(QString()).isEmpty() ? kBibliotecaTemplateFile : *t.fisierNume;
}

// "contract.docx · 12.0 KB · din "Model"" for a template with a file.
QString bibliotecaFileLine(const TemplatePersonal &t)
{
    if (t.fisierNume.value_or(QString()).isEmpty())
        return {};
    QString line = *t.fisierNume + QStringLiteral(" · ") + formatFileSize(t.fisierDimensiune);
    if (t.templateGlobalDenumire && !t.templateGlobalDenumire->isEmpty())
        line += QStringLiteral(" · din \"") + *t.templateGlobalDenumire + QLatin1Char('"');
    return line;
}

QColor bibliotecaExtensionColor(const QString &extension)
{
    if (extension == QLatin1String("pdf") || extension == QLatin1String("doc") || extension == QLatin1String("docx"))
        return fileBadgeColor(extension);
    return AppTheme::grey;
}

QString bibliotecaChip(const TemplatePersonal &t)
{
    if (t.tip == QLatin1String("contract"))
        return QStringLiteral("CONTRACT");
    if (t.tip == QLatin1String("act_aditional"))
        return QStringLiteral("ACT ADIȚIONAL");
    return {};
}

// A chip of a template's title line: its words and what it means (the
// tool tip over it, and read after its words in the row's description).
struct BibliotecaChipText {
    QString text;
    QString tip;
    bool shared = false;
};

// The chips of a template's title line, in their order: the contract-like
// type's (contractChip, none when empty), then "Partajat" when shared.
QList<BibliotecaChipText> bibliotecaChips(const QString &contractChip, bool shared)
{
    QList<BibliotecaChipText> chips;
    if (!contractChip.isEmpty())
        chips << BibliotecaChipText{
            contractChip,
            QStringLiteral("Generarea acestui template necesită SELECȚIA unui client/cadru din lista Clienți"), false};
    if (shared)
        chips << BibliotecaChipText{QStringLiteral("Partajat"),
                                    QStringLiteral("Acest template e vizibil tuturor unităților școlare abonate"), true};
    return chips;
}

} // namespace

// A row of the library: a group heading or a template.
struct BibliotecaRow {
    bool heading = false;
    bool shared = false;
    bool expanded = true;
    QString groupKey;
    QString title;
    QString subtitle;
    TemplatePersonal item;
};

class BibliotecaMeaModel : public CardItemsModel<BibliotecaRow> {
public:
    enum Role { HeadingRole = FirstKindRole, ChipRole, SharedChipRole, FileRole, ExtensionRole,
                ContractRole };
    using CardItemsModel<BibliotecaRow>::CardItemsModel;

    bool isOpenable(int row) const override { return item(row).heading; }
    QList<CardAction> actions(int row) const override
    {
        const BibliotecaRow &r = item(row);
        if (r.heading || isBusy(row))
            return {};
        const CardAction use{.id = kBibliotecaUse, .name = QStringLiteral("Folosește (creează document)"), .main = true};
        const CardAction download{kBibliotecaDownload, QStringLiteral("Descarcă")};
        if (r.shared)
            return {use, download, {kBibliotecaClone, QStringLiteral("Clonează în biblioteca mea (pentru editare)")}};
        return {use,
                {kBibliotecaWord, QStringLiteral("Editează în Word")},
                download,
                {kBibliotecaMenu, QStringLiteral("Acțiuni pentru ") + r.item.denumire, true}};
    }

protected:
    QVariant itemData(const BibliotecaRow &r, int, int role) const override
    {
        const TemplatePersonal &t = r.item;
        switch (role) {
        case Qt::DisplayRole:
            return r.heading ? r.title : t.denumire;
        case HeadingRole:
            return r.heading;
        case RecordRole:
            return r.heading ? QVariant() : QVariant(t.id);
        case ExpandedRole:
            return r.heading ? QVariant(r.expanded) : QVariant();
        case SubtitleRole:
            return r.heading ? r.subtitle : t.descriere.value_or(QString());
        case PressNameRole:
            return r.expanded ? QStringLiteral("Restrânge") : QStringLiteral("Extinde");
        case ChipRole:
            return r.heading ? QString() : bibliotecaChip(t);
        case SharedChipRole:
            return !r.heading && !r.shared && t.partajatUnitatiScolare;
        case FileRole:
            return r.heading ? QString() : bibliotecaFileLine(t);
        case ExtensionRole:
            return t.extensie();
        case ContractRole:
            return !r.heading && bibliotecaContractLike(t);
        case Qt::AccessibleTextRole:
            if (r.heading)
                return r.title + QStringLiteral(", ") + r.subtitle
                    + (r.expanded ? QStringLiteral(", extins") : QStringLiteral(", restrâns"));
            return t.denumire;
        case Qt::AccessibleDescriptionRole: {
            if (r.heading)
                return r.subtitle;
            // Each chip's words, then what its tool tip says of it.
            QStringList lines;
            const bool shared = !r.shared && t.partajatUnitatiScolare;
            for (const BibliotecaChipText &chip : bibliotecaChips(bibliotecaChip(t), shared))
                lines << chip.text << chip.tip;
            if (t.descriere && !t.descriere->isEmpty())
                lines << *t.descriere;
            const QString file = bibliotecaFileLine(t);
            if (!file.isEmpty())
                lines << file;
            return joinSentences(lines);
        }
        default:
            return {};
        }
    }
};

namespace {

constexpr int kBibliotecaPad = 10;
constexpr int kBibliotecaBadge = 40;

class BibliotecaMeaDelegate : public CardDelegate {
public:
    explicit BibliotecaMeaDelegate(QObject *parent) : CardDelegate(parent)
    {
        setActionLook(kBibliotecaUse, QStringLiteral("\u25B6"), AppTheme::success);
        setActionLook(kBibliotecaWord, glyphs::kNotes, AppTheme::schoolAccount);
        setActionLook(kBibliotecaDownload, QStringLiteral("\u21E9"), AppTheme::textStrong);
        setActionLook(kBibliotecaClone, glyphs::kAdd, AppTheme::schoolAccount);
        setActionLook(kBibliotecaMenu, glyphs::kMore, AppTheme::textSecondary);
    }

    // A chip over the mouse shows what it means.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (event && event->type() == QEvent::ToolTip && index.isValid()
            && !index.data(BibliotecaMeaModel::HeadingRole).toBool()) {
            const QRect card = cardRect(option.rect);
            const QList<QRect> rects = actionRects(option.rect, index);
            const int contentRight = rects.isEmpty() ? card.right() - trailingWidth(index) : rects.first().left() - 1;
            const QRect content(QPoint(card.left(), card.top()), QPoint(contentRight, card.bottom()));
            for (const Chip &chip : titleLine(content, option, index).chips)
                if (chip.rect.contains(event->pos())) {
                    QToolTip::showText(event->globalPos(), chip.tip, view, chip.rect);
                    return true;
                }
        }
        return CardDelegate::helpEvent(event, view, option, index);
    }

protected:
    struct Chip {
        QRect rect;
        QString text;
        QString tip;
        bool shared = false;
    };
    // The title line: the name, then its chips at the end.
    struct TitleLine {
        QFont titleFont;
        QFont chipFont;
        QRect title;
        QList<Chip> chips;
    };

    TitleLine titleLine(const QRect &content, const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        using M = BibliotecaMeaModel;
        TitleLine line;
        // As paintCard places them: after the badge.
        const int left = content.left() + 12 + kBibliotecaBadge - 1 + 14;
        const int right = content.right() - 8;
        const int y = content.top() + kBibliotecaPad;
        line.chipFont = card::font(option.font, AppTheme::fontBadge, QFont::Bold);
        line.titleFont = card::font(option.font, AppTheme::fontBodyLarge, QFont::Medium);
        const QFontMetrics chipMetrics(line.chipFont);
        for (const BibliotecaChipText &chip :
             bibliotecaChips(index.data(M::ChipRole).toString(), index.data(M::SharedChipRole).toBool()))
            line.chips << Chip{{}, chip.text, chip.tip, chip.shared};
        int chipsWidth = 0;
        for (const Chip &c : std::as_const(line.chips))
            chipsWidth += chipMetrics.horizontalAdvance(c.text) + 14 + 6;
        const QString name = index.data(Qt::DisplayRole).toString();
        const int titleWidth = std::min(QFontMetrics(line.titleFont).horizontalAdvance(name) + 2,
                                        std::max(40, right - left - chipsWidth));
        line.title = QRect(left, y, titleWidth, 22);
        int x = left + titleWidth + 6;
        for (Chip &c : line.chips) {
            const int w = chipMetrics.horizontalAdvance(c.text) + 14;
            c.rect = QRect(x, y + 3, w, 16);
            x += w + 6;
        }
        return line;
    }

    int cardHeight(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        using M = BibliotecaMeaModel;
        if (index.data(M::HeadingRole).toBool())
            return 2 * kBibliotecaPad + 22 + 18;
        int height = 2 * kBibliotecaPad + 22;
        if (!index.data(CardListModel::SubtitleRole).toString().isEmpty())
            height += 18;
        if (!index.data(M::FileRole).toString().isEmpty())
            height += 18;
        return std::max(height, kBibliotecaBadge + 2 * kBibliotecaPad);
    }

    QColor cardBackground(const QModelIndex &index) const override
    {
        using M = BibliotecaMeaModel;
        if (index.data(M::HeadingRole).toBool())
            return AppTheme::surfaceMuted;
        return index.data(M::ContractRole).toBool() ? AppTheme::warningSurface : AppTheme::surface;
    }

    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override
    {
        using M = BibliotecaMeaModel;
        const QFont caption = card::font(option.font, AppTheme::fontCaption);
        if (index.data(M::HeadingRole).toBool()) {
            const bool expanded = index.data(M::ExpandedRole).toBool();
            card::paintGlyph(painter, QRect(content.left() + 8, content.top(), 24, content.height()),
                             expanded ? QStringLiteral("\u25BE") : QStringLiteral("\u25B8"), AppTheme::textLabel, 18);
            const int left = content.left() + 40;
            card::paintLine(painter, QRect(left, content.top() + kBibliotecaPad, content.right() - left, 22),
                            index.data(Qt::DisplayRole).toString(),
                            card::font(option.font, AppTheme::fontBodyLarge, QFont::DemiBold), AppTheme::textPrimary);
            card::paintLine(painter, QRect(left, content.top() + kBibliotecaPad + 22, content.right() - left, 18),
                            index.data(CardListModel::SubtitleRole).toString(), caption, AppTheme::textSecondary);
            return;
        }
        const QRect badge(content.left() + 12, content.top() + (content.height() - kBibliotecaBadge) / 2,
                          kBibliotecaBadge, kBibliotecaBadge);
        if (index.data(M::ContractRole).toBool()) {
            // The clipboard in colour: the emoji font, never a plain face's
            // black-and-white drawing of it.
            QFont emoji = card::font(option.font, AppTheme::fontHeading);
            emoji.setFamilies({QStringLiteral("Noto Color Emoji")});
            card::paintBadge(painter, badge, kBibliotecaBadge / 2.0, AppTheme::warning, QStringLiteral("📋"), emoji,
                             AppTheme::onPrimary);
        } else {
            const QString extension = index.data(M::ExtensionRole).toString();
            const QColor tone = bibliotecaExtensionColor(extension);
            QColor tint = tone;
            tint.setAlphaF(0.15);
            card::paintBadge(painter, badge, kBibliotecaBadge / 2.0, tint, extension.toUpper(),
                             card::font(option.font, AppTheme::fontBadge, QFont::Bold), tone);
        }
        const int left = badge.right() + 14;
        const int right = content.right() - 8;
        int y = content.top() + kBibliotecaPad;
        const TitleLine line = titleLine(content, option, index);
        card::paintLine(painter, line.title, index.data(Qt::DisplayRole).toString(), line.titleFont,
                        AppTheme::textPrimary);
        for (const Chip &chip : line.chips)
            card::paintBadge(painter, chip.rect, 4, chip.shared ? AppTheme::amber : AppTheme::warning, chip.text,
                             line.chipFont, chip.shared ? AppTheme::textPrimary : AppTheme::onPrimary);
        y += 22;
        const QString description = index.data(CardListModel::SubtitleRole).toString();
        if (!description.isEmpty()) {
            card::paintLine(painter, QRect(left, y, right - left, 18), description, caption, AppTheme::textStrong);
            y += 18;
        }
        const QString file = index.data(M::FileRole).toString();
        if (!file.isEmpty())
            card::paintLine(painter, QRect(left, y, right - left, 18), file, caption, AppTheme::textSecondary);
    }
};

// The properties of an own template: type, name, description and, for a
// school unit, sharing with the other schools.
class TemplatePropertiesDialog : public FormDialog {
public:
    TemplatePropertiesDialog(AppContext &context, const TemplatePersonal &t, bool school,
                             std::function<void(Saved)> done, QWidget *parent)
        : FormDialog(Options{QStringLiteral("templatePropertiesDialog"),
                             QStringLiteral("Proprietățile generale ale documentului"), glyphs::kNotes,
                             AppTheme::schoolAccount, QStringLiteral("Salvează"), QStringLiteral("confirmButton"),
                             QStringLiteral("Anulează"), QStringLiteral("cancelButton"), false, 560, {}},
                     parent),
          m_id(t.id), m_school(school)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        m_tip = new QComboBox(this);
        m_tip->setObjectName(QStringLiteral("templateTip"));
        for (const QString &key : bibliotecaTipuri())
            m_tip->addItem(BibliotecaMeaScreen::tipLabel(key), key);
        // A type outside the list stays what it is until another is chosen.
        if (m_tip->findData(t.tip) < 0)
            m_tip->addItem(BibliotecaMeaScreen::tipLabel(t.tip), t.tip);
        m_tip->setCurrentIndex(m_tip->findData(t.tip));
        addField(QStringLiteral("Tip"), m_tip);
        m_denumire = new QLineEdit(t.denumire, this);
        m_denumire->setObjectName(QStringLiteral("templateDenumire"));
        addField(QStringLiteral("Denumire"), m_denumire);
        m_descriere = new QPlainTextEdit(t.descriere.value_or(QString()), this);
        m_descriere->setObjectName(QStringLiteral("templateDescriere"));
        m_descriere->setTabChangesFocus(true);
        m_descriere->setFixedHeight(QFontMetrics(m_descriere->font()).lineSpacing() * 3 + 16);
        addField(QStringLiteral("Descriere"), m_descriere);
        if (school) {
            m_partajat = new ToggleSwitch(QStringLiteral("Partajat cu alte unități școlare"), this);
            m_partajat->setObjectName(QStringLiteral("templatePartajat"));
            m_partajat->setOnColor(AppTheme::amber);
            m_partajat->setChecked(t.partajatUnitatiScolare);
            // The sharing row: an amber sign (as deep as an icon must be to
            // show on white), then the switch and its title.
            auto *sharing = new QHBoxLayout;
            sharing->setSpacing(10);
            auto *sign = new QLabel(this);
            sign->setObjectName(QStringLiteral("templatePartajatIcon"));
            sign->setPixmap(makeIconPixmap(
                IconKind::school,
                AppTheme::readable(AppTheme::amber, AppTheme::dialogSurface, AppTheme::kIconContrast).ink, 22,
                devicePixelRatioF()));
            setAccessibleHidden(sign);
            sharing->addWidget(sign, 0, Qt::AlignVCenter);
            sharing->addWidget(m_partajat, 1);
            body()->addLayout(sharing);
            auto *note = new QLabel(
                QStringLiteral("Implicit DEZACTIVAT. Activează doar dacă vrei ca alte școli abonate să vadă acest "
                               "template (îl pot clona, dar nu-l pot modifica)."),
                this);
            note->setTextFormat(Qt::PlainText);
            note->setWordWrap(true);
            body()->addWidget(note);
        }
        setCheck([this]() -> QString {
            if (m_denumire->text().trimmed().isEmpty())
                return QStringLiteral("Denumirea e obligatorie");
            return {};
        });
        setSubmit<Saved>(
            context,
            [this](PageWork &work) {
                const std::optional<bool> partajat =
                    m_school ? std::optional<bool>(m_partajat->isChecked()) : std::nullopt;
                return work.writer<TemplateUriService>()->update(m_id, m_denumire->text().trimmed(),
                                                                  m_descriere->toPlainText().trimmed(),
                                                                  m_tip->currentData().toString(), partajat,
                                                                  QStringLiteral("Eroare"));
            },
            std::move(done));
    }

private:
    int m_id;
    bool m_school;
    QComboBox *m_tip;
    QLineEdit *m_denumire;
    QPlainTextEdit *m_descriere;
    ToggleSwitch *m_partajat = nullptr;
};

QString bibliotecaFoldKey(int tab, const QString &group)
{
    return QString::number(tab) + QLatin1Char(':') + group;
}

} // namespace

BibliotecaMeaScreen::BibliotecaMeaScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this)),
      m_cycle(new WordEditCycle(context, m_work, this)), m_school(false), m_tabs(new QTabBar(this)),
      m_body(new LoadStateView(this)), m_list(new CardListView(QStringLiteral("bibliotecaMeaList"))),
      m_model(new BibliotecaMeaModel(this))
{
    setObjectName(QStringLiteral("bibliotecaMeaScreen"));
    if (const std::optional<Abonat> abonat = context.service<ContracteSession>()->abonat())
        m_school = abonat->esteUnitateScolara;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    auto *top = new QHBoxLayout;
    m_tabs->setObjectName(QStringLiteral("bibliotecaTabs"));
    m_tabs->setAccessibleName(QStringLiteral("Secțiuni bibliotecă"));
    m_tabs->addTab(QStringLiteral("Biblioteca mea"));
    if (m_school)
        m_tabs->addTab(QStringLiteral("Bibliotecă școli"));
    m_tabs->setExpanding(false);
    // The chosen shelf stands out: filled in the module's indigo, its name in
    // white; the other reads grey on the page.
    setTabColors(m_tabs, AppTheme::readable(AppTheme::textLabel, AppTheme::background).ink, AppTheme::schoolAccount,
                 AppTheme::onPrimary);
    connect(m_tabs, &QTabBar::currentChanged, this, [this] { rebuild(); });
    top->addWidget(m_tabs);
    top->addStretch();
    auto *refresh = new QToolButton(this);
    refresh->setObjectName(QStringLiteral("bibliotecaRefresh"));
    refresh->setIcon(glyphIcon(glyphs::kRefresh, AppTheme::onPrimaryContainer, 20));
    refresh->setToolTip(QStringLiteral("Reîncarcă"));
    refresh->setAccessibleName(QStringLiteral("Reîncarcă"));
    setButtonFill(refresh, AppTheme::primaryContainer, 8, AppTheme::onPrimaryContainer);
    connect(refresh, &QToolButton::clicked, this, &BibliotecaMeaScreen::load);
    top->addWidget(refresh);
    column->addLayout(top);
    reloadOnF5(this, [this] { load(); });

    // The cards whose deletion runs, kept by the context (followDeletions).
    m_model->followDeletions(m_context.writes(), QStringLiteral("bibliotecaMea"), [this] { load(); });
    m_list->setCards(m_model, new BibliotecaMeaDelegate(m_list), false);
    m_list->setAccessibleName(QStringLiteral("Template-uri"));
    m_body->setContent(m_list);
    m_body->setEmptyIcon(glyphs::kFolderOpen, AppTheme::textFaint, 64);
    connect(m_body, &LoadStateView::retryRequested, this, &BibliotecaMeaScreen::load);
    connect(m_list, &CardListView::opened, this, [this](const QModelIndex &index) { toggleGroup(index.row()); });
    m_list->setMenuEntries([this](int row) { return menuEntries(row); });
    connect(m_list, &CardListView::actionTriggered, this,
            [this](const QModelIndex &index, const QString &action, const QPoint &globalPos) {
                const std::optional<TemplatePersonal> t = templateAt(index.row());
                if (!t)
                    return;
                if (action == kBibliotecaUse)
                    foloseste(*t);
                else if (action == kBibliotecaWord)
                    editeaza(*t);
                else if (action == kBibliotecaDownload)
                    descarca(*t);
                else if (action == kBibliotecaClone)
                    cloneaza(*t);
                else if (action == kBibliotecaMenu)
                    m_list->popupEntries(index.row(), QStringLiteral("templateMenu"), globalPos);
            });
    column->addWidget(m_body, 1);
    connect(m_cycle, &WordEditCycle::uploaded, this, &BibliotecaMeaScreen::load);
    // A failed reload keeps the list read before.
    m_work->setFailureForm({true, QStringLiteral("Eroare: "), {}});
    load();
}

BibliotecaMeaScreen::~BibliotecaMeaScreen() = default;

void BibliotecaMeaScreen::load()
{
    m_work->load<QList<TemplatePersonal>>(
        m_body, m_work->service<TemplateUriService>()->list(),
        [this](QList<TemplatePersonal> templates) {
            m_all = std::move(templates);
            m_loaded = true;
            return true;
        },
        {}, [this] { rebuild(); });
}

QString BibliotecaMeaScreen::tipLabel(const QString &key)
{
    return bibliotecaTipuri().contains(key) ? tipDocumentLabel(key) : key;
}

QList<QPair<QString, QList<TemplatePersonal>>>
BibliotecaMeaScreen::grupatPeTip(const QList<TemplatePersonal> &templates)
{
    QList<QPair<QString, QList<TemplatePersonal>>> groups;
    for (const TemplatePersonal &t : templates) {
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto &g) { return g.first == t.tip; });
        if (it == groups.end())
            groups.append({t.tip, {t}});
        else
            it->second << t;
    }
    for (auto &group : groups)
        std::stable_sort(group.second.begin(), group.second.end(), [](const TemplatePersonal &a, const TemplatePersonal &b) {
            return a.denumire.toLower() < b.denumire.toLower();
        });
    std::stable_sort(groups.begin(), groups.end(), [](const auto &a, const auto &b) {
        return tipLabel(a.first).toLower() < tipLabel(b.first).toLower();
    });
    return groups;
}

void BibliotecaMeaScreen::rebuild()
{
    if (!m_loaded)
        return;
    const int tab = currentTab();
    QList<BibliotecaRow> rows;
    const auto addGroup = [&](const QString &key, const QString &title, const QString &subtitle,
                              const QList<TemplatePersonal> &items, bool shared) {
        BibliotecaRow heading;
        heading.heading = true;
        heading.shared = shared;
        heading.groupKey = key;
        heading.title = title;
        heading.subtitle = subtitle;
        heading.expanded = !m_folded.contains(bibliotecaFoldKey(tab, key));
        rows << heading;
        if (!heading.expanded)
            return;
        for (const TemplatePersonal &t : items) {
            BibliotecaRow row;
            row.shared = shared;
            row.groupKey = key;
            row.item = t;
            rows << row;
        }
    };
    if (tab == Own) {
        QList<TemplatePersonal> own;
        for (const TemplatePersonal &t : std::as_const(m_all))
            if (t.estePropriu())
                own << t;
        for (const auto &[key, items] : grupatPeTip(own))
            addGroup(key, tipLabel(key), QString::number(items.size()) + QStringLiteral(" template-uri"), items, false);
    } else {
        QList<QPair<QString, QList<TemplatePersonal>>> units;
        for (const TemplatePersonal &t : std::as_const(m_all)) {
            if (!t.estePartajat())
                continue;
            const QString source = t.sursaDenumire.value_or(QString()).isEmpty() ? kBibliotecaUnknownSource
                                                                                  : *t.sursaDenumire;
            auto it = std::find_if(units.begin(), units.end(), [&](const auto &u) { return u.first == source; });
            if (it == units.end())
                units.append({source, {t}});
            else
                it->second << t;
        }
        for (const auto &[source, items] : units)
            addGroup(source, source, QString::number(items.size()) + QStringLiteral(" template-uri partajate"), items,
                     true);
    }
    m_model->setItems(rows);
    if (!rows.isEmpty()) {
        m_body->showContent();
        return;
    }
    // The own shelf's first line is its bold heading.
    m_body->setEmptyHeading(tab == Own ? QFont::Bold : QFont::Normal);
    if (tab == Own)
        m_body->showEmpty(
            QStringLiteral("Biblioteca ta e goală\n\nMergi la „Bibliotecă\" și apasă „Adaugă în biblioteca mea\" pe "
                           "template-urile care îți trebuie.\n\nPentru template-uri noi care lipsesc, trimite o "
                           "solicitare prin formularul de contact din meniul principal ZENTRIX3."));
    else
        m_body->showEmpty(QStringLiteral("Nicio școală nu a partajat încă template-uri\n\nCând alte unități școlare "
                                         "abonate vor bifa „Partajat cu alte școli\" pe template-urile lor, le vei "
                                         "vedea aici."));
}

int BibliotecaMeaScreen::rowCount() const
{
    return m_model->rowCount();
}

std::optional<TemplatePersonal> BibliotecaMeaScreen::templateAt(int row) const
{
    if (row < 0 || row >= m_model->rowCount() || m_model->item(row).heading)
        return std::nullopt;
    return m_model->item(row).item;
}

QStringList BibliotecaMeaScreen::groupTitles() const
{
    QStringList titles;
    for (const BibliotecaRow &r : m_model->items())
        if (r.heading)
            titles << r.title;
    return titles;
}

int BibliotecaMeaScreen::tabCount() const
{
    return m_tabs->count();
}

int BibliotecaMeaScreen::currentTab() const
{
    return m_tabs->currentIndex() == 1 ? Shared : Own;
}

void BibliotecaMeaScreen::setCurrentTab(int tab)
{
    if (tab >= 0 && tab < m_tabs->count())
        m_tabs->setCurrentIndex(tab);
}

void BibliotecaMeaScreen::toggleGroup(int row)
{
    if (row < 0 || row >= m_model->rowCount() || !m_model->item(row).heading)
        return;
    const QString key = bibliotecaFoldKey(currentTab(), m_model->item(row).groupKey);
    if (!m_folded.remove(key))
        m_folded.insert(key);
    rebuild();
    m_list->setCurrentIndex(m_model->index(row));
}

void BibliotecaMeaScreen::foloseste(const TemplatePersonal &templatePersonal)
{
    openFillTemplate(templatePersonal);
}

void BibliotecaMeaScreen::openFillTemplate(const TemplatePersonal &templatePersonal)
{
    folosesteTemplate(m_context, templatePersonal, this);
}

void BibliotecaMeaScreen::editeaza(const TemplatePersonal &templatePersonal)
{
    if (!templatePersonal.estePropriu())
        return;
    m_cycle->edit(templateEditTarget(templatePersonal));
}

void BibliotecaMeaScreen::descarca(const TemplatePersonal &templatePersonal)
{
    const QString name = bibliotecaFileName(templatePersonal);
    m_work->run<std::optional<QByteArray>>(
        m_work->service<TemplateUriService>()->download(templatePersonal.id),
        [this, name](std::optional<QByteArray> bytes) {
            if (!bytes) {
                SnackBar::error(this, QStringLiteral("Eroare la descărcare"));
                return;
            }
            const std::optional<QString> path =
                FilePickerHelper::saveAs(m_context.platform(), this, name, QStringLiteral("Salvează template-ul"));
            if (!path)
                return;
            const QFileInfo target(*path);
            QString error;
            if (writeDocument(target.absolutePath(), target.fileName(), *bytes, &error).isEmpty()) {
                m_work->showFailure(QStringLiteral("Eroare la salvare: "))(error);
                return;
            }
            SnackBar::success(this, QStringLiteral("Salvat: ") + name);
        },
        m_work->showFailure(QStringLiteral("Eroare la descărcare: ")));
}

QList<MenuEntry> BibliotecaMeaScreen::menuEntries(int row)
{
    const std::optional<TemplatePersonal> t = templateAt(row);
    // A shared template has no "⋮" menu.
    if (!t || m_model->item(row).shared)
        return {};
    const TemplatePersonal chosen = *t;
    return {{.objectName = QStringLiteral("propertiesAction"),
             .text = QStringLiteral("Proprietăți generale"),
             .icon = glyphIcon(glyphs::kNotes, AppTheme::textStrong, 18),
             .run = [this, chosen] { editeazaMeta(chosen); }},
            {.objectName = QStringLiteral("deleteAction"),
             .text = QStringLiteral("Șterge"),
             .danger = true,
             .run = [this, chosen] { sterge(chosen); }}};
}

QWidget *BibliotecaMeaScreen::editeazaMeta(const TemplatePersonal &templatePersonal)
{
    auto *dialog = new TemplatePropertiesDialog(
        m_context, templatePersonal, m_school,
        // The dialog is a child of the page: it never answers after the page.
        [this](const Saved &saved) {
            if (!saved.message.isEmpty())
                SnackBar::success(this, saved.message);
            load();
        },
        this);
    dialog->open();
    return dialog;
}

QWidget *BibliotecaMeaScreen::sterge(const TemplatePersonal &templatePersonal)
{
    if (m_model->isRecordBusy(templatePersonal.id))
        return nullptr;
    auto *confirm = new ConfirmDeleteDialog(
        QStringLiteral("Ștergi template-ul \"") + templatePersonal.denumire + QStringLiteral("\" din biblioteca ta?"),
        this);
    confirm->titleLabel()->setText(QStringLiteral("Confirmă ștergerea"));
    confirm->setWindowTitle(QStringLiteral("Confirmă ștergerea"));
    confirm->setAttribute(Qt::WA_DeleteOnClose);
    const int id = templatePersonal.id;
    // The card is busy from the question to the server's answer: neither
    // a second deletion nor an edit of what is being deleted starts.
    const std::function<void()> done = holdCardBusy(confirm, m_model->busyMarker(id));
    connect(confirm, &QDialog::accepted, this, [this, id, done] {
        // The server's message, either way.
        m_work->write<Saved>(
            WritesOnTheirWay::deletion(QPointer<WritesOnTheirWay>(&m_context.writes()), QStringLiteral("bibliotecaMea"), id,
                                       m_work->writer<TemplateUriService>()->deleteTemplate(id, QStringLiteral("Eroare"))),
            PageWork::WriteTexts{.success = {}, .failurePrefix = QString(), .replyMessage = true},
            [done](const Saved &) { done(); },
            [done](const QString &) { done(); });
    });
    confirm->open();
    return confirm;
}

QWidget *BibliotecaMeaScreen::cloneaza(const TemplatePersonal &templatePersonal)
{
    QString text = QStringLiteral("Vei face o copie locală a template-ului \"") + templatePersonal.denumire
        + QLatin1Char('"');
    if (templatePersonal.sursaDenumire && !templatePersonal.sursaDenumire->isEmpty())
        text += QStringLiteral(" (partajat de \"") + *templatePersonal.sursaDenumire + QStringLiteral("\")");
    text += QStringLiteral(".\n\nDupă clonare îl poți edita liber în biblioteca ta. Modificările NU afectează "
                           "originalul.");
    FormDialog::Options options;
    options.objectName = QStringLiteral("cloneTemplateDialog");
    options.title = QStringLiteral("Clonează template");
    options.glyph = glyphs::kAdd;
    options.glyphColor = AppTheme::schoolAccount;
    options.confirmText = QStringLiteral("Clonează");
    options.minimumWidth = 480;
    auto *confirm = new ConfirmDialog(options, text, this);
    confirm->setAttribute(Qt::WA_DeleteOnClose);
    const int id = templatePersonal.id;
    connect(confirm, &QDialog::accepted, this, [this, id] {
        m_work->write<Saved>(m_work->writer<TemplateUriService>()->cloneShared(id, QStringLiteral("Eroare")),
                             PageWork::WriteTexts{.success = {}, .failurePrefix = QString(), .replyMessage = true}, [this](const Saved &) {
                                 setCurrentTab(Own);
                                 load();
                             });
    });
    confirm->open();
    return confirm;
}

} // namespace zentrix::contracte
