#pragma once

#include <QString>
#include <QWidget>

namespace zentrix {

class AppContext;
class PageBar;

// The text of every page whose module is not available in this build yet.
inline const QString kComingSoon = QStringLiteral("Disponibil în curând.");

// The body of such a page: a card with the page's title and kComingSoon,
// centred in the free space.
QWidget *comingSoonBody(const QString &title, QWidget *parent);

// A pushed page whose module is not available in this build yet: its title
// in the top bar (with a back arrow) and the coming-soon card.
class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    PlaceholderPage(AppContext &context, const QString &title, QWidget *parent = nullptr);

protected:
    AppContext &m_context;
    PageBar *m_bar;
};

} // namespace zentrix
