#pragma once

#include "models/class_room.h"
#include "models/forum/forum_models.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zentrix {
class AppContext;
class FormHold;
class LoadStateView;
class PageBar;
class PageWork;
} // namespace zentrix

namespace zentrix::forum {

// A teacher opens a new topic for one of his classes: class, optional
// category, title and content, confirmed in a dialog since a topic cannot
// be deleted or changed once it has replies. On success the page closes
// after temaCreata(); leaving it otherwise creates nothing.
class ForumCreareTemaScreen : public QWidget {
    Q_OBJECT
public:
    static inline const QString kLoadFailed =
        QStringLiteral("Nu s-au putut încărca datele. Verificați conexiunea la internet.");

    explicit ForumCreareTemaScreen(AppContext &context, QWidget *parent = nullptr);
    ~ForumCreareTemaScreen() override;

    // Loads the categories and the teacher's classes.
    void reload();
    // Checks the form and asks for confirmation; creates the topic when
    // confirmed.
    void salveaza();
    bool isSaving() const { return m_saving; }

    const QList<ForumCategorie> &categorii() const { return m_categorii; }
    const QList<cadre::ClassRoom> &clase() const { return m_clase; }

Q_SIGNALS:
    // The server created the topic.
    void temaCreata();

private:
    void creeaza();
    void setSaving(bool saving);
    void updateCounter();

    AppContext &m_context;
    PageWork *m_work;
    PageBar *m_bar;
    LoadStateView *m_body;
    QComboBox *m_clasa;
    QComboBox *m_categorie;
    QLineEdit *m_titlu;
    QLabel *m_counter;
    QPlainTextEdit *m_continut;
    QPushButton *m_deschide;
    // The topic's fields, held while it is created.
    FormHold *m_hold;
    QList<ForumCategorie> m_categorii;
    QList<cadre::ClassRoom> m_clase;
    bool m_saving = false;
};

} // namespace zentrix::forum
