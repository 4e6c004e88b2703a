#pragma once

#include "widgets/placeholder_page.h"

namespace zentrix::forum {

// One topic of the forum with its replies and files.
class ForumTemaDetailScreen : public PlaceholderPage {
    Q_OBJECT
public:
    ForumTemaDetailScreen(AppContext &context, int idTema, bool esteElev, QWidget *parent = nullptr);

    int idTema() const { return m_idTema; }
    bool esteElev() const { return m_esteElev; }

private:
    int m_idTema;
    bool m_esteElev;
};

} // namespace zentrix::forum
