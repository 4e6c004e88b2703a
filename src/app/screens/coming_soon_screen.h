#pragma once

#include <QVariantMap>
#include <QWidget>

namespace zentrix {

class AppContext;

// The page of a route whose screen is not available yet: the shared top
// bar with the route's title and "Disponibil în curând.".
class ComingSoonScreen : public QWidget {
    Q_OBJECT
public:
    ComingSoonScreen(AppContext &context, const QString &title, const QVariantMap &arguments = {},
                     QWidget *parent = nullptr);

    QString title() const { return m_title; }
    // The route's parsed arguments (id, nivel, pdf, titlu, ...).
    QVariantMap arguments() const { return m_arguments; }

private:
    QString m_title;
    QVariantMap m_arguments;
};

} // namespace zentrix
