#pragma once
// A compact XML element tree: the root element of a document and all it holds, with the few DOM
// operations the palette file needs. Nodes live in flat arrays linked by index and their texts in
// one UTF-8 pool, so a document costs a few dozen bytes per node: a palette file of a hundred
// thousand palettes stays within tens of megabytes.
//
// Reading keeps what the palette file has always kept: elements, their attributes in file order,
// text (except text of white space only), CDATA sections, comments and processing instructions
// inside the root; whatever lies outside the root is dropped. Writing gives the same bytes as the
// palette file has always been written with: no declaration, no indentation, attribute values in
// double quotes, empty elements as <name/>, a line end after each processing instruction and
// after each comment not followed by text.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>
#include <array>
#include <functional>
#include <vector>

class QXmlStreamReader;

class TXmlTree {
public:
    enum class TKind : quint8 { Element, Text, CData, Comment, Instruction };
    using TNode = qint32;
    static constexpr TNode None = -1;

    // Runs after every token the reader reads; false stops the reading and refuses the document.
    using TTokenCheck = std::function<bool(const QXmlStreamReader& Reader)>;

    // False when the bytes hold no well-formed document with a root element, or Check refused
    // them; ErrorLine and ErrorMessage then say where and why (the message is empty when Check
    // refused). Entity references left unresolved are refused too.
    bool Parse(const QByteArray& Bytes, const TTokenCheck& Check = {});
    qint64 ErrorLine() const { return FErrorLine; }
    const QString& ErrorMessage() const { return FErrorMessage; }

    // A tree of one empty root element.
    void Reset(QStringView RootName);
    bool IsEmpty() const { return FRoot == None; }
    // The root element with everything it holds, in UTF-8.
    QByteArray Serialize() const;

    TNode Root() const { return FRoot; }
    TKind Kind(TNode n) const { return Nodes[n].Kind; }
    bool IsElement(TNode n) const { return Nodes[n].Kind == TKind::Element; }
    // Element name or instruction target.
    QString Name(TNode n) const;
    bool HasName(TNode n, QStringView Name) const;
    qint64 Line(TNode n) const { return Nodes[n].Line; }

    TNode Parent(TNode n) const { return Nodes[n].Parent; }
    TNode FirstChild(TNode n) const { return Nodes[n].First; }
    TNode LastChild(TNode n) const { return Nodes[n].Last; }
    TNode NextSibling(TNode n) const { return Nodes[n].Next; }
    TNode PreviousSibling(TNode n) const { return Nodes[n].Prev; }
    // The next node in document order below Top, or None.
    TNode Following(TNode n, TNode Top) const;

    bool HasAttribute(TNode Element, QStringView Name) const;
    QString Attribute(TNode Element, QStringView Name) const;
    // The value as UTF-8, for comparisons without a conversion; empty when there is none.
    QByteArrayView AttributeUtf8(TNode Element, QStringView Name) const;
    int AttributeCount(TNode Element) const;
    // Replaces the value in place, or adds the attribute after the others.
    void SetAttribute(TNode Element, QStringView Name, QStringView Value);

    TNode CreateElement(QStringView Name);
    void AppendChild(TNode Parent, TNode Child);
    // Unlinks the child and frees it with everything it holds.
    void RemoveChild(TNode Parent, TNode Child);

    // Nodes and attributes in use: what the palette check bounds.
    qsizetype Units() const { return FUnits; }

private:
    struct TString {
        quint32 Offset = 0;
        quint32 Length = 0;
    };
    struct TNodeData {
        TNode Parent = None, First = None, Last = None, Next = None, Prev = None;
        qint32 Name = -1;       // element name or instruction target, in the name table
        qint32 FirstAttr = -1;  // elements only
        qint32 Line = 0;
        TString Value;          // text, CDATA, comment, instruction data
        TKind Kind = TKind::Element;
    };
    struct TAttr {
        qint32 Name = -1;
        qint32 Next = -1;
        TString Value;
    };

    std::vector<TNodeData> Nodes;
    std::vector<TAttr> Attrs;
    std::vector<TNode> FreeNodes;
    std::vector<qint32> FreeAttrs;
    QByteArray Pool;        // every text and value, UTF-8
    qsizetype PoolGarbage = 0;
    std::vector<QByteArray> NameTable;  // UTF-8
    QHash<QByteArray, qint32> NameIndex;
    struct TNameCache {
        QString Name;
        qint32 Id = -1;
    };
    mutable std::array<TNameCache, 4> NameCache;
    mutable unsigned NextCache = 0;
    TNode FRoot = None;
    qsizetype FUnits = 0;
    qint64 FErrorLine = 0;
    QString FErrorMessage;

    qint32 Intern(QStringView Name);
    qint32 FindName(QStringView Name) const;
    TString Store(QStringView Text);
    QByteArrayView View(TString s) const { return QByteArrayView(Pool.constData() + s.Offset, s.Length); }
    void Release(TString s) { PoolGarbage += s.Length; }
    void CompactPoolIfWasteful();
    TNode NewNode(TKind Kind);
    qint32 FindAttr(TNode Element, QStringView Name) const;
    void Link(TNode Parent, TNode Child);
    void Clear();
    void Fail(qint64 Line, const QString& Message);
};
