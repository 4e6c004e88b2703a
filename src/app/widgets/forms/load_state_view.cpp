#include "widgets/forms/load_state_view.h"

#include "widgets/behaviour/keyboard_keeper.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/accessible_marks.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zentrix {

LoadStateView::LoadStateView(QWidget *parent)
    : QStackedWidget(parent), m_loadingPage(new QWidget(this)), m_loadingText(new QLabel(m_loadingPage)),
      m_errorPage(new QWidget(this)), m_errorIcon(new QLabel(m_errorPage)), m_errorText(new QLabel(m_errorPage)),
      m_retry(new QPushButton(QStringLiteral("Reîncearcă"), m_errorPage)), m_emptyPage(new QWidget(this)),
      m_emptyIcon(new QLabel(m_emptyPage)), m_emptyText(new QLabel(m_emptyPage))
{
    auto *busy = new QProgressBar(m_loadingPage);
    busy->setObjectName(QStringLiteral("busyIndicator"));
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedSize(160, 6);
    // A screen reader names what turns, the page's own words aside.
    busy->setAccessibleName(QStringLiteral("Se încarcă"));
    m_loadingText->setObjectName(QStringLiteral("loadingText"));
    m_loadingText->setTextFormat(Qt::PlainText);
    m_loadingText->setAlignment(Qt::AlignCenter);
    auto *loading = new QVBoxLayout(m_loadingPage);
    loading->addStretch();
    loading->addWidget(busy, 0, Qt::AlignHCenter);
    loading->addSpacing(16);
    loading->addWidget(m_loadingText);
    loading->addStretch();

    m_errorIcon->setAlignment(Qt::AlignCenter);
    m_errorText->setObjectName(QStringLiteral("errorText"));
    m_errorText->setTextFormat(Qt::PlainText);
    m_errorText->setWordWrap(true);
    m_errorText->setAlignment(Qt::AlignCenter);
    m_errorText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A failed load is told to a screen reader as its page comes up.
    setAccessibleAlert(m_errorText);
    m_retry->setObjectName(QStringLiteral("retryButton"));
    m_retry->setIcon(glyphIcon(glyphs::kRefresh, AppTheme::onPrimary, 18));
    m_retry->setCursor(Qt::PointingHandCursor);
    connect(m_retry, &QPushButton::clicked, this, &LoadStateView::retryRequested);
    auto *error = new QVBoxLayout(m_errorPage);
    error->setContentsMargins(24, 24, 24, 24);
    error->addStretch();
    error->addWidget(m_errorIcon);
    error->addSpacing(16);
    error->addWidget(m_errorText);
    error->addSpacing(16);
    error->addWidget(m_retry, 0, Qt::AlignHCenter);
    error->addStretch();
    setErrorIcon(AppTheme::errorSoft, 48);

    m_emptyText->setObjectName(QStringLiteral("emptyText"));
    m_emptyText->setTextFormat(Qt::PlainText);
    m_emptyText->setWordWrap(true);
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_emptyText->setStyleSheet(AppTheme::textStyle(AppTheme::fontBodyLarge, AppTheme::textLabel));
    auto *empty = new QVBoxLayout(m_emptyPage);
    empty->setSpacing(12);
    empty->addStretch();
    m_emptyIcon->setObjectName(QStringLiteral("emptyIcon"));
    m_emptyIcon->setAlignment(Qt::AlignCenter);
    m_emptyIcon->setVisible(false);
    empty->addWidget(m_emptyIcon);
    empty->addWidget(m_emptyText);
    empty->addStretch();

    addWidget(m_loadingPage);
    addWidget(m_errorPage);
    addWidget(m_emptyPage);
    // What shows changed (the content back after a reload): a message
    // floating in the window moves above the controls that show now.
    connect(this, &QStackedWidget::currentChanged, this, [this] {
        QTimer::singleShot(0, this, [this] { SnackBar::placeAgain(this); });
    });
    showLoading();
}

void LoadStateView::setContent(QWidget *content)
{
    if (m_content) {
        removeWidget(m_content);
        m_content->deleteLater();
    }
    m_content = content;
    addWidget(content);
    if (m_state == State::Content)
        setCurrentWidget(content);
}

void LoadStateView::setErrorIcon(const QColor &color, int size)
{
    m_errorIcon->setPixmap(glyphIcon(glyphs::kError, color, size).pixmap(size, size));
}

void LoadStateView::setEmptyIcon(const QString &glyph, const QColor &color, int size)
{
    m_emptyIcon->setPixmap(glyphIcon(glyph, color, size).pixmap(size, size));
    m_emptyIcon->setVisible(true);
}

void LoadStateView::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    if (loading)
        keyboardWorkStarted(this);
    else
        keyboardWorkEnded(this);
}

void LoadStateView::showLoading(const QString &text)
{
    setLoading(true);
    m_state = State::Loading;
    m_loadingText->setText(text);
    m_loadingText->setVisible(!text.isEmpty());
    setCurrentWidget(m_loadingPage);
}

void LoadStateView::showError(const QString &text)
{
    m_state = State::Error;
    m_errorText->setText(text);
    setCurrentWidget(m_errorPage);
    setLoading(false);
}

void LoadStateView::setRetryText(const QString &text)
{
    m_retry->setText(text.isEmpty() ? QStringLiteral("Reîncearcă") : text);
}

void LoadStateView::setEmptyHeading(std::optional<QFont::Weight> weight)
{
    m_emptyHeading = weight;
    if (m_state == State::Empty)
        showEmpty(m_emptyPlain);
}

void LoadStateView::showEmpty(const QString &text)
{
    m_state = State::Empty;
    m_emptyPlain = text;
    if (!m_emptyHeading) {
        m_emptyText->setTextFormat(Qt::PlainText);
        m_emptyText->setText(text);
        m_emptyText->setAccessibleName(QString());
    } else {
        // Drawn as two paragraphs of the page's own words (escaped), read
        // as the one text it was given.
        const qsizetype cut = text.indexOf(QLatin1Char('\n'));
        const QString heading = cut < 0 ? text : text.left(cut);
        QString rest = cut < 0 ? QString() : text.mid(cut + 1);
        while (rest.startsWith(QLatin1Char('\n')))
            rest.remove(0, 1);
        const auto html = [](const QString &plain) {
            return plain.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        };
        QString rich = QStringLiteral("<p style=\"margin: 0; font-size: %1px; font-weight: %2; color: %3;\">%4</p>")
                           .arg(AppTheme::fontBodyLarge)
                           .arg(int(*m_emptyHeading))
                           .arg(AppTheme::css(AppTheme::textStrong), html(heading));
        if (!rest.isEmpty())
            rich += QStringLiteral("<p style=\"margin-top: 8px; margin-bottom: 0; font-size: %1px; color: %2;\">%3</p>")
                        .arg(AppTheme::fontBody)
                        .arg(AppTheme::css(AppTheme::textLabel), html(rest));
        m_emptyText->setTextFormat(Qt::RichText);
        m_emptyText->setText(rich);
        m_emptyText->setAccessibleName(text);
    }
    setCurrentWidget(m_emptyPage);
    setLoading(false);
}

void LoadStateView::showContent()
{
    m_state = State::Content;
    if (m_content)
        setCurrentWidget(m_content);
    setLoading(false);
}

QString LoadStateView::errorText() const
{
    return m_errorText->text();
}

QString LoadStateView::emptyText() const
{
    return m_emptyPlain;
}

} // namespace zentrix
