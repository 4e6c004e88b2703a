#include "screens/teste/editor_cards.h"

#include "services/documents/pdf/pdf_image.h"

#include "widgets/controls/action_menu.h"
#include "widgets/cards/card_painter.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/theme.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace zentrix::teste {

using teste::IntrebareDB;
using teste::OptiuneDB;

namespace {

struct TipInfo {
    QString tip;
    QString label;
    QColor color;
    QString dropDown;
};

const QList<TipInfo> &tipInfos()
{
    static const QList<TipInfo> list = {
        {teste::tip::kRadio, QStringLiteral("RADIO"), AppTheme::questionRadio, QStringLiteral("Radio — alegere unică")},
        {teste::tip::kCheckbox, QStringLiteral("CHECKBOX"), AppTheme::questionCheckbox,
         QStringLiteral("Checkbox — alegere multiplă")},
        {teste::tip::kRadioText, QStringLiteral("RADIO+TEXT"), AppTheme::questionRadioText,
         QStringLiteral("Radio + Text — cu câmp completare")},
        {teste::tip::kText, QStringLiteral("TEXT"), AppTheme::questionText, QStringLiteral("Text — răspuns liber")},
        {teste::tip::kNumeric, QStringLiteral("NUMERIC"), AppTheme::questionNumeric,
         QStringLiteral("Numeric — răspuns numeric exact")},
    };
    return list;
}

} // namespace

QString tipLabel(const QString &tip)
{
    for (const TipInfo &t : tipInfos())
        if (t.tip == tip)
            return t.label;
    return tip.toUpper();
}

QColor tipColor(const QString &tip)
{
    for (const TipInfo &t : tipInfos())
        if (t.tip == tip)
            return t.color;
    return AppTheme::textMuted;
}

QList<QPair<QString, QString>> tipuriIntrebare()
{
    QList<QPair<QString, QString>> out;
    for (const TipInfo &t : tipInfos())
        out << qMakePair(t.tip, t.dropDown);
    return out;
}

QString formatPunctaj(double value)
{
    QString text = QString::number(value, 'g', 17);
    // The shortest text that reads back as the same number.
    for (int precision = 1; precision <= 17; ++precision) {
        const QString candidate = QString::number(value, 'g', precision);
        if (candidate.toDouble() == value) {
            text = candidate;
            break;
        }
    }
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

int roundedScore(double score)
{
    return int(std::round(score));
}

QColor likertColor(int score)
{
    switch (score) {
    case 1:
        return AppTheme::scoreLow;
    case 2:
        return AppTheme::scoreFair;
    case 3:
        return AppTheme::textMuted;
    case 4:
        return AppTheme::scoreGood;
    case 5:
        return AppTheme::scoreHigh;
    default:
        return AppTheme::textFaint;
    }
}

QString imagineKey(const QString &tip, int id)
{
    return tip + QLatin1Char(':') + QString::number(id);
}

void EditorListModel::setQuestions(QList<IntrebareDB> intrebari, bool esteTest)
{
    beginResetModel();
    m_intrebari = std::move(intrebari);
    m_esteTest = esteTest;
    m_rows.clear();
    for (int q = 0; q < m_intrebari.size(); ++q) {
        m_rows << EditorRow{EditorRow::Kind::Intrebare, q, -1};
        for (int o = 0; o < m_intrebari.at(q).optiuni.size(); ++o)
            m_rows << EditorRow{EditorRow::Kind::Optiune, q, o};
        m_rows << EditorRow{EditorRow::Kind::AdaugaOptiune, q, -1};
    }
    endResetModel();
}

const OptiuneDB &EditorListModel::optiuneOf(int index) const
{
    const EditorRow &r = m_rows.at(index);
    return m_intrebari.at(r.intrebare).optiuni.at(r.optiune);
}

void EditorListModel::setImagine(const QString &key, ImagineState state)
{
    m_imagini.insert(key, std::move(state));
    for (int i = 0; i < m_rows.size(); ++i) {
        const EditorRow &r = m_rows.at(i);
        const QString rowKey = r.kind == EditorRow::Kind::Intrebare ? imagineKey(QStringLiteral("enunt"), intrebareOf(i).id)
            : r.kind == EditorRow::Kind::Optiune ? imagineKey(QStringLiteral("optiune"), optiuneOf(i).id)
                                                 : QString();
        if (rowKey == key)
            Q_EMIT dataChanged(index(i), index(i));
    }
}

int EditorListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant EditorListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const EditorRow &r = m_rows.at(index.row());
    if (role == KindRole)
        return int(r.kind);
    if (role == Qt::AccessibleDescriptionRole)
        return description(index.row());
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (r.kind) {
    case EditorRow::Kind::Intrebare:
        return QStringLiteral("Întrebarea %1: %2").arg(r.intrebare + 1).arg(intrebareOf(index.row()).enunt);
    case EditorRow::Kind::Optiune:
        return QStringLiteral("Opțiunea %1: %2")
            .arg(QChar(u'A' + std::min(r.optiune, 25)))
            .arg(optiuneOf(index.row()).eticheta);
    case EditorRow::Kind::AdaugaOptiune:
        return QStringLiteral("Adauga optiune");
    }
    return {};
}

QString EditorListModel::description(int row) const
{
    // What the card shows besides its name, for assistive technology.
    const EditorRow &r = m_rows.at(row);
    QStringList lines;
    const auto picture = [this, &lines](const QString &key) {
        // A picture that could not be fetched or drawn shows the broken
        // mark: its words say so.
        switch (imagine(key).kind) {
        case ImagineState::Kind::Svg:
            lines << QStringLiteral("imagine SVG (previzualizare indisponibilă)");
            break;
        case ImagineState::Kind::Failed:
            lines << pdf::kPictureNotLoadedText;
            break;
        case ImagineState::Kind::Loading:
        case ImagineState::Kind::Loaded:
            lines << QStringLiteral("cu imagine");
            break;
        }
    };
    if (r.kind == EditorRow::Kind::Intrebare) {
        const IntrebareDB &q = intrebareOf(row);
        lines << tipLabel(q.tipIntrebare);
        if (esteTest())
            lines << formatPunctaj(q.punctaj) + QStringLiteral(" pct");
        if (q.areImagine)
            picture(imagineKey(QStringLiteral("enunt"), q.id));
    } else if (r.kind == EditorRow::Kind::Optiune) {
        const OptiuneDB &o = optiuneOf(row);
        if (o.punctajSatisfactie)
            lines << QStringLiteral("scor ") + QString::number(roundedScore(*o.punctajSatisfactie));
        else
            lines << (o.esteCorecta ? QStringLiteral("corectă") : QStringLiteral("greșită"));
        if (o.necesitaText)
            lines << QStringLiteral("cere un text");
        if (o.areImagine)
            picture(imagineKey(QStringLiteral("optiune"), o.id));
    }
    return lines.join(QStringLiteral(", "));
}

bool EditorListModel::isOpenable(int row) const
{
    return row >= 0 && row < m_rows.size() && m_rows.at(row).kind == EditorRow::Kind::AdaugaOptiune;
}

QList<CardAction> EditorListModel::actions(int row) const
{
    if (isOpenable(row))
        return {};
    // The menu is all the card carries: Return and Space open it.
    return {CardAction{.id = kMenu, .name = rowMenuName(index(row)), .menu = true, .main = true}};
}

namespace {

constexpr int kEditorPad = 12;
constexpr int kImage = 150;
constexpr int kPlaceholder = 100;

const EditorListModel *editorModel(const QModelIndex &index)
{
    return dynamic_cast<const EditorListModel *>(index.model());
}

int wrapped(const QFont &font, int width, const QString &text)
{
    return QFontMetrics(font).boundingRect(QRect(0, 0, std::max(1, width), 100000), Qt::TextWordWrap,
                                           text.isEmpty() ? QStringLiteral(" ") : text).height();
}

int pictureHeight(const ImagineState &state)
{
    return state.kind == ImagineState::Kind::Loading || state.kind == ImagineState::Kind::Loaded ? kImage
                                                                                                  : kPlaceholder;
}

void paintPicture(QPainter *painter, const QRect &rect, const ImagineState &state, const QFont &font)
{
    if (state.kind == ImagineState::Kind::Loaded && !state.image.isNull()) {
        const QImage scaled = state.image.scaled(rect.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter->drawImage(QPoint(rect.left(), rect.top() + (rect.height() - scaled.height()) / 2), scaled);
        return;
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(AppTheme::surfaceMuted);
    painter->drawRoundedRect(rect, 8, 8);
    if (state.kind == ImagineState::Kind::Loading)
        return;
    card::paintGlyph(painter, QRect(rect.center().x() - 14, rect.top() + 20, 28, 28),
                     state.kind == ImagineState::Kind::Svg ? glyphs::kProgress : glyphs::kCross, AppTheme::textMuted, 24);
    if (state.kind == ImagineState::Kind::Svg)
        card::paintLine(painter, QRect(rect.left(), rect.top() + 56, rect.width(), 20),
                        QStringLiteral("SVG (previzualizare indisponibilă)"), font, AppTheme::textSecondary,
                        Qt::AlignCenter);
}

int layoutIntrebare(QPainter *painter, const QRect &area, const EditorListModel &model, int row, const QFont &base)
{
    const IntrebareDB &q = model.intrebareOf(row);
    const QFont small = card::font(base, AppTheme::fontHint, QFont::DemiBold);
    const QFont body = card::font(base, AppTheme::fontBodyLarge);
    const int left = area.left() + kEditorPad;
    const int width = area.width() - 2 * kEditorPad;
    int y = area.top() + kEditorPad;
    if (painter) {
        card::paintBadge(painter, QRectF(left, y, 28, 28), 14, AppTheme::schoolAccount,
                         QString::number(model.row(row).intrebare + 1), card::font(base, AppTheme::fontCaption),
                         AppTheme::onPrimary);
        const QString label = tipLabel(q.tipIntrebare);
        const int w = QFontMetrics(small).horizontalAdvance(label) + 16;
        QColor fill = tipColor(q.tipIntrebare);
        fill.setAlphaF(0.15f);
        card::paintBadge(painter, QRectF(left + 36, y + 4, w, 20), 6, fill, label, small, tipColor(q.tipIntrebare));
        if (model.esteTest())
            card::paintLine(painter, QRect(left, y, width, 28), formatPunctaj(q.punctaj) + QStringLiteral(" pct"),
                            card::font(base, AppTheme::fontCaption), AppTheme::textSecondary,
                            Qt::AlignRight | Qt::AlignVCenter);
    }
    y += 28 + 8;
    const int h = wrapped(body, width, q.enunt);
    if (painter) {
        painter->setFont(body);
        painter->setPen(AppTheme::textPrimary);
        painter->drawText(QRect(left, y, width, h), Qt::TextWordWrap, q.enunt);
    }
    y += h;
    if (q.areImagine) {
        const ImagineState state = model.imagine(imagineKey(QStringLiteral("enunt"), q.id));
        const int ph = pictureHeight(state);
        if (painter)
            paintPicture(painter, QRect(left, y + 8, width, ph), state, card::font(base, AppTheme::fontCaption));
        y += ph + 8;
    }
    return y + kEditorPad - area.top();
}

int layoutOptiune(QPainter *painter, const QRect &area, const EditorListModel &model, int row, const QFont &base)
{
    const OptiuneDB &o = model.optiuneOf(row);
    const int position = model.row(row).optiune;
    const bool scored = o.punctajSatisfactie.has_value();
    const QFont label = card::font(base, AppTheme::fontBody, scored || o.esteCorecta ? QFont::Medium : QFont::Normal);
    const int left = area.left() + kEditorPad + 24;
    const int textLeft = left + 32;
    const int width = area.width() - (textLeft - area.left()) - kEditorPad - 48;
    int y = area.top() + 8;
    const int h = std::max(24, wrapped(label, width, o.eticheta));
    if (painter) {
        QString text;
        QColor border;
        QColor fill;
        QColor ink;
        if (scored) {
            const int score = roundedScore(*o.punctajSatisfactie);
            text = QString::number(score);
            // The score's colour at 15 % under its number and ring in the
            // same hue, deepened where the number would not read on it.
            const QColor hue = likertColor(score);
            fill = AppTheme::laidOn(AppTheme::translucent(hue, 0.15), AppTheme::surface);
            border = ink = AppTheme::readable(hue, fill).ink;
        } else {
            text = QString(QChar(u'A' + std::min(position, 25)));
            border = o.esteCorecta ? AppTheme::optionCorrectBorder : AppTheme::outline;
            fill = o.esteCorecta ? AppTheme::successLight : AppTheme::optionIdle;
            // The letter is a word: deepened where it would not read on its tint.
            ink = AppTheme::readable(o.esteCorecta ? AppTheme::successDark : AppTheme::textLabel, fill).ink;
        }
        painter->setPen(QPen(border, 1.5));
        painter->setBrush(fill);
        painter->drawEllipse(QRectF(left + 0.75, y + 0.75, 22.5, 22.5));
        painter->setPen(ink);
        painter->setFont(card::font(base, AppTheme::fontCaption, QFont::Bold));
        painter->drawText(QRect(left, y, 24, 24), Qt::AlignCenter, text);
        painter->setFont(label);
        painter->setPen(AppTheme::textPrimary);
        const QRect textRect(textLeft, y, width, h);
        painter->drawText(textRect, Qt::TextWordWrap | Qt::AlignVCenter, o.eticheta);
        int iconX = textLeft + std::min(width, QFontMetrics(label).horizontalAdvance(o.eticheta)) + 6;
        if (!scored && o.esteCorecta) {
            card::paintGlyph(painter, QRect(iconX, y + 3, 18, 18), glyphs::kCheck, AppTheme::scoreHigh, 16);
            iconX += 22;
        }
        if (o.necesitaText)
            card::paintGlyph(painter, QRect(iconX, y + 3, 18, 18), glyphs::kNotes, AppTheme::optionText, 16);
    }
    y += h;
    if (o.areImagine) {
        const ImagineState state = model.imagine(imagineKey(QStringLiteral("optiune"), o.id));
        const int ph = pictureHeight(state);
        if (painter)
            paintPicture(painter, QRect(textLeft, y + 6, width, ph), state, card::font(base, AppTheme::fontCaption));
        y += ph + 6;
    }
    return y + 8 - area.top();
}

} // namespace

EditorCardDelegate::EditorCardDelegate(QObject *parent) : CardDelegate(parent)
{
    setActionLook(EditorListModel::kMenu, glyphs::kMore, AppTheme::textSecondary);
}

int EditorCardDelegate::cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const EditorListModel *model = editorModel(index);
    if (!model)
        return 0;
    const QRect area(0, 0, cardWidth(option) - metrics().buttonSize - metrics().trailing, 0);
    switch (model->row(index.row()).kind) {
    case EditorRow::Kind::Intrebare:
        return layoutIntrebare(nullptr, area, *model, index.row(), option.font);
    case EditorRow::Kind::Optiune:
        return layoutOptiune(nullptr, area, *model, index.row(), option.font);
    case EditorRow::Kind::AdaugaOptiune:
        return 40;
    }
    return 0;
}

void EditorCardDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const EditorListModel *model = editorModel(index);
    if (!model)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    switch (model->row(index.row()).kind) {
    case EditorRow::Kind::Intrebare:
        layoutIntrebare(painter, content, *model, index.row(), option.font);
        break;
    case EditorRow::Kind::Optiune:
        layoutOptiune(painter, content, *model, index.row(), option.font);
        break;
    case EditorRow::Kind::AdaugaOptiune:
        card::paintGlyph(painter, QRect(content.left() + kEditorPad + 24, content.top() + 10, 20, 20), glyphs::kAdd,
                         AppTheme::primary, 18);
        card::paintLine(painter, QRect(content.left() + kEditorPad + 50, content.top(), content.width() - 60, content.height()),
                        QStringLiteral("Adauga optiune"), card::font(option.font, AppTheme::fontBody, QFont::DemiBold),
                        AppTheme::primary);
        break;
    }
    painter->restore();
}

} // namespace zentrix::teste
