#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVarLengthArray>

#include <exception>

namespace zentrix::office {

// A pull reader of one XML document held in memory, for the parts of the
// office formats: a fraction of QXmlStreamReader's cost, because names,
// attributes and texts are views into the document, decoded only when
// asked. It checks what a well-formed document must be (one root, tags
// that match, attributes quoted and none repeated on an element,
// references known, no character XML cannot hold, no "--" inside a
// comment, the XML declaration only at the start and in its own form)
// and refuses a DOCTYPE, so no
// entity is ever declared or expanded; other processing instructions are
// passed over. Names are compared without
// their prefix; namespaces are not resolved. UTF-8, or UTF-16 with its
// byte-order mark. Stops where it is and goes on at the next call, so a
// long document can be read a slice at a time.
class XmlScanner {
public:
    enum class Token { StartElement, EndElement, Text, EndOfDocument };

    // What a document that is refused holds.
    class Error : public std::exception {
    public:
        explicit Error(bool doctype) : m_doctype(doctype) {}
        bool doctype() const { return m_doctype; }
        const char *what() const noexcept override { return m_doctype ? "DOCTYPE" : "malformed XML"; }

    private:
        bool m_doctype;
    };

    struct Attribute {
        QByteArrayView name; // as written, with its prefix
        QByteArrayView raw;  // the value as written, between its quotes
        bool plain = true;   // no reference, no white space to normalise
    };

    // Keeps the bytes (a UTF-16 document is turned into UTF-8 first).
    explicit XmlScanner(QByteArray xml);

    // The next token. Throws Error.
    Token next();

    // Of the current start or end element: its name without a prefix.
    QByteArrayView name() const { return m_local; }
    // Of the current start element.
    const QList<Attribute> &attributes() const { return m_attributes; }
    // An attribute's value by its name without a prefix, as UTF-8 (a view
    // into the document, or into scratch when it had to be decoded); null
    // when absent.
    QByteArrayView attribute(QByteArrayView localName, QByteArray &scratch) const;
    QString attributeText(QByteArrayView localName) const;
    static QByteArrayView localName(QByteArrayView qualified);
    static QByteArrayView valueOf(const Attribute &attribute, QByteArray &scratch);

    // Of the current text token, as UTF-8.
    QByteArrayView text(QByteArray &scratch) const;

    // From a start element: the text inside it to its end (the text of
    // children included), as UTF-8. Throws Error.
    QByteArrayView elementText(QByteArray &scratch);
    // From a start element: on to its end.
    void skipElement();

    // How far the reading is, in bytes of the document.
    qsizetype position() const { return m_at - m_begin; }
    qsizetype size() const { return m_end - m_begin; }

private:
    [[noreturn]] static void fail();
    QByteArrayView readName();
    void skipPast(QByteArrayView marker);
    void readInstruction();
    void readDeclaration();

    QByteArray m_bytes;
    const char *m_begin = nullptr;
    const char *m_at = nullptr;
    const char *m_end = nullptr;
    QVarLengthArray<QByteArrayView, 32> m_open;
    QList<Attribute> m_attributes;
    QByteArrayView m_local;
    QByteArrayView m_text;
    bool m_textPlain = true;
    bool m_textCdata = false;
    bool m_closeNext = false; // the start element was empty ("<a/>")
    bool m_rootSeen = false;
    bool m_rootClosed = false;
};

} // namespace zentrix::office
