#pragma once

#include "models/forum/forum_models.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

namespace zentrix::forum {

// One author's contributions to a topic.
struct GrupAutor {
    QString cnp;
    QString nume;
    // As the server gave it; "cadru" marks staff.
    QString tip;
    QList<ForumRaspuns> raspunsuri;
    // The files of his replies first, then those he attached to the topic.
    QList<ForumFisier> fisiere;
};

struct Contributii {
    // The files the topic's author attached to the topic (its card).
    QList<ForumFisier> fisiereAutor;
    // Every other contribution by author, sorted by name (lower case,
    // character codes: "ș" after "z").
    QList<GrupAutor> grupuri;
};

// Groups a topic's replies and files by author. A file is never tied to a
// reply: it joins its uploader's group, which it starts ("Autor " + CNP)
// when he has not replied.
Contributii grupeazaContributii(const ForumTemaDetaliu &detaliu);

// Whether a reply or file is the signed-in user's: his CNP is known (not
// empty) and equals the author's.
bool estePropriu(const QString &myCnp, const QString &autorCnp);

// One row of the contributions: an author's heading, one of his replies or
// one of his files (also the rows of the topic's own files).
struct ContribRow {
    enum class Kind { Autor, Raspuns, Fisier };
    Kind kind = Kind::Autor;
    QString nume;
    QString tip;
    ForumRaspuns raspuns;
    ForumFisier fisier;
    bool propriu = false;
};

// The rows of the groups in order: each author's heading, his replies, his
// files.
QList<ContribRow> contribRows(const QList<GrupAutor> &grupuri, const QString &myCnp);
// The rows of files only.
QList<ContribRow> fileRows(const QList<ForumFisier> &fisiere, const QString &myCnp);

// The contributions list. An own reply has the button "Editează răspunsul",
// run by its row's Return and Space as well (the row does not open), an own
// file "Șterge fișier"; a file row opens the file. Pictures show a
// preview once it has been fetched (setPreview); a picture's row reads with
// its kind and size that it is loading, or that it could not be loaded.
class ContributiiModel : public CardItemsModel<ContribRow> {
    Q_OBJECT
public:
    static inline const QString kEditeaza = QStringLiteral("editeaza");
    static inline const QString kSterge = QStringLiteral("sterge");
    enum class Preview { None, Loading, Ready, Failed };
    enum Role {
        KindRole = FirstKindRole,
        TipRole,
        ContinutRole,
        MimeRole,
        PreviewStateRole,
        PreviewRole,
    };

    using CardItemsModel<ContribRow>::CardItemsModel;
    bool isOpenable(int row) const override;
    QList<CardAction> actions(int row) const override;

    // The preview of a picture file (its id): loading, read or failed.
    void setPreview(int idFisier, Preview state, const QImage &image = {});
    Preview previewState(int idFisier) const;

protected:
    QVariant itemData(const ContribRow &row, int position, int role) const override;

private:
    QHash<int, Preview> m_states;
    QHash<int, QImage> m_previews;
};

// Headings without a frame; replies as boxes with their date and text;
// files with a mark, name and size, pictures with a 220-pixel preview
// cropped to the card's width.
class ContributiiDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit ContributiiDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
    bool hasFrame(const QModelIndex &index) const override;
    QColor cardBackground(const QModelIndex &index) const override;
};

} // namespace zentrix::forum
