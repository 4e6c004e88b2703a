#pragma once

#include <QString>
#include <QWidget>

namespace zentrix {

class AppContext;
class PageBar;

// A page whose module is not available in this build yet: its title in the
// top bar (with a back arrow) and "Disponibil în curând.".
class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    PlaceholderPage(AppContext &context, const QString &title, QWidget *parent = nullptr);

    static inline const QString kComingSoon = QStringLiteral("Disponibil în curând.");

protected:
    AppContext &m_context;
    PageBar *m_bar;
};

} // namespace zentrix
