/*
 * Parses, edits and writes an XML tree held in flat vectors: nodes and attributes refer to one
 * another by index, to names by id in a name table, and to texts by offset and length in one byte
 * pool. Parse and Reset both start from Clear and build through NewNode and Intern. RemoveChild
 * puts slots on free lists that NewNode and SetAttribute draw from, while abandoned pool bytes are
 * only counted until CompactPoolIfWasteful rewrites the pool. That rewrite shifts offsets, so a
 * view into the pool must not be kept across an edit.
 */
#include "XmlTree.h"

#include <QXmlStreamReader>

namespace {

// Appends Value with the characters escaped that the palette file has always escaped: markup,
// a ">" that would close a CDATA end, carriage returns, and in attribute values also the quote,
// line feeds and tabs (which a reader would otherwise turn into spaces).
void AppendEscaped(QByteArray& out, QByteArrayView value, bool attribute)
{
    const char* p = value.data();
    const qsizetype n = value.size();
    // Start of the bytes not yet copied; plain stretches are appended in one go when an escape or
    // the end is reached.
    qsizetype run = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        const char* replacement = nullptr;
        switch (c) {
        case '<': replacement = "&lt;"; break;
        case '&': replacement = "&amp;"; break;
        case '>':
            // Only the ">" of "]]>" is escaped, so "a>b" stays as it is and "a]]>b" becomes
            // "a]]&gt;b".
            if (i >= 2 && p[i - 1] == ']' && p[i - 2] == ']')
                replacement = "&gt;";
            break;
        case '\r': replacement = "&#xd;"; break;
        case '"':
            if (attribute)
                replacement = "&quot;";
            break;
        case '\n':
            if (attribute)
                replacement = "&#xa;";
            break;
        case '\t':
            if (attribute)
                replacement = "&#x9;";
            break;
        default: break;
        }
        if (!replacement)
            continue;
        out.append(p + run, i - run);
        out.append(replacement);
        run = i + 1;
    }
    out.append(p + run, n - run);
}

}  // namespace

void TXmlTree::Clear()
{
    Nodes.clear();
    Attrs.clear();
    FreeNodes.clear();
    FreeAttrs.clear();
    Pool.clear();
    PoolGarbage = 0;
    NameTable.clear();
    NameIndex.clear();
    // Cached ids are indexes into NameTable, so they must go together with it.
    NameCache = {};
    FRoot = None;
    FUnits = 0;
    FErrorLine = 0;
    FErrorMessage.clear();
}

void TXmlTree::Fail(qint64 Line, const QString& Message)
{
    // Clear also wipes the error fields, so it has to run before they are set.
    Clear();
    FErrorLine = Line;
    FErrorMessage = Message;
}

// Gives each distinct name one id that stays valid until Clear, which lets lookups compare
// integers instead of strings.
qint32 TXmlTree::Intern(QStringView Name)
{
    const QByteArray utf8 = Name.toUtf8();
    const auto it = NameIndex.constFind(utf8);
    if (it != NameIndex.constEnd())
        return *it;
    NameTable.push_back(utf8);
    const qint32 id = qint32(NameTable.size() - 1);
    NameIndex.insert(utf8, id);
    return id;
}

qint32 TXmlTree::FindName(QStringView Name) const
{
    // Walks over the whole tree ask for the same two or three names again and again.
    for (const TNameCache& c : NameCache)
        if (c.Id >= 0 && c.Name == Name)
            return c.Id;
    const qint32 id = NameIndex.value(Name.toUtf8(), -1);
    // Only hits are cached, in rotation over the slots. A cached miss would hide a name that
    // Intern adds later. Note that this const method writes to the cache.
    if (id >= 0)
        NameCache[NextCache++ % NameCache.size()] = TNameCache{Name.toString(), id};
    return id;
}

TXmlTree::TString TXmlTree::Store(QStringView Text)
{
    TString s;
    // The offset is taken before the append, so it points at the first new byte.
    s.Offset = quint32(Pool.size());
    Pool += Text.toUtf8();
    s.Length = quint32(Pool.size() - s.Offset);
    return s;
}

void TXmlTree::CompactPoolIfWasteful()
{
    // Every store of chips leaves the old colour values behind; a long session must not pile them up.
    if (PoolGarbage < (1 << 20) || PoolGarbage < Pool.size() / 2)
        return;
    QByteArray fresh;
    fresh.reserve(Pool.size() - PoolGarbage);
    auto move = [&](TString& s) {
        const quint32 at = quint32(fresh.size());
        fresh.append(Pool.constData() + s.Offset, s.Length);
        s.Offset = at;
    };
    // Free slots are walked too, but RemoveChild has set their strings to zero length, so they add
    // nothing.
    for (TNodeData& d : Nodes)
        move(d.Value);
    for (TAttr& a : Attrs)
        move(a.Value);
    Pool = fresh;
    PoolGarbage = 0;
}

// Hands out a freed slot, reset to defaults, before growing the vector. Growth may move the nodes,
// so no reference into Nodes may be held across this call.
TXmlTree::TNode TXmlTree::NewNode(TKind Kind)
{
    TNode n;
    if (!FreeNodes.empty()) {
        n = FreeNodes.back();
        FreeNodes.pop_back();
        Nodes[n] = TNodeData();
    } else {
        Nodes.emplace_back();
        n = TNode(Nodes.size() - 1);
    }
    Nodes[n].Kind = Kind;
    ++FUnits;
    return n;
}

// Appends Child as the last child. It does not detach the child from an earlier place, so the
// child must be unlinked when it arrives here.
void TXmlTree::Link(TNode Parent, TNode Child)
{
    TNodeData& p = Nodes[Parent];
    TNodeData& c = Nodes[Child];
    c.Parent = Parent;
    c.Next = None;
    c.Prev = p.Last;
    if (p.Last != None)
        Nodes[p.Last].Next = Child;
    else
        p.First = Child;
    p.Last = Child;
}

bool TXmlTree::Parse(const QByteArray& Bytes, const TTokenCheck& Check)
{
    Clear();
    QXmlStreamReader r(Bytes);
    // The palette file has always been read without namespace processing: prefixes are part of names.
    r.setNamespaceProcessing(false);
    // The innermost open element. It is None before the root opens and again after it closes,
    // which is how content outside the root gets dropped.
    TNode current = None;
    auto add = [&](TKind kind, QStringView value) {
        const TNode n = NewNode(kind);
        Nodes[n].Value = Store(value);
        Nodes[n].Line = qint32(r.lineNumber());
        Link(current, n);
        return n;
    };
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType token = r.readNext();
        // The check sees each token before anything of it is stored, so it can stop an oversized
        // document early.
        if (Check && !Check(r)) {
            Fail(r.lineNumber(), QString());
            return false;
        }
        switch (token) {
        case QXmlStreamReader::StartElement: {
            const TNode e = NewNode(TKind::Element);
            Nodes[e].Name = Intern(r.qualifiedName());
            Nodes[e].Line = qint32(r.lineNumber());
            // Index of the attribute added last; chaining from it keeps the attributes in file
            // order.
            qint32 last = -1;
            for (const QXmlStreamAttribute& a : r.attributes()) {
                Attrs.push_back(TAttr{Intern(a.qualifiedName()), -1, Store(a.value())});
                const qint32 id = qint32(Attrs.size() - 1);
                (last < 0 ? Nodes[e].FirstAttr : Attrs[last].Next) = id;
                last = id;
                ++FUnits;
            }
            if (current == None)
                FRoot = e;
            else
                Link(current, e);
            current = e;
            break;
        }
        case QXmlStreamReader::EndElement:
            current = Nodes[current].Parent;
            break;
        case QXmlStreamReader::Characters:
            // Text of white space only (in the wide sense) was never kept; CDATA always was.
            if (current == None)
                break;
            if (r.isCDATA())
                add(TKind::CData, r.text());
            else if (!r.text().trimmed().isEmpty())
                add(TKind::Text, r.text());
            break;
        case QXmlStreamReader::Comment:
            if (current != None)
                add(TKind::Comment, r.text());
            break;
        case QXmlStreamReader::ProcessingInstruction:
            if (current != None)
                Nodes[add(TKind::Instruction, r.processingInstructionData())].Name =
                    Intern(r.processingInstructionTarget());
            break;
        case QXmlStreamReader::EntityReference:
            Fail(r.lineNumber(), QStringLiteral("Entity references are not accepted."));
            return false;
        default:
            break;
        }
    }
    // An error also ends the loop above, so it is looked for here, and Fail discards the
    // half-built tree.
    if (r.hasError()) {
        Fail(r.lineNumber(), r.errorString());
        return false;
    }
    if (FRoot == None) {
        Fail(r.lineNumber(), QStringLiteral("The file holds no element."));
        return false;
    }
    return true;
}

void TXmlTree::Reset(QStringView RootName)
{
    Clear();
    FRoot = CreateElement(RootName);
}

// Walks the tree in document order with a loop rather than recursion, so deep nesting costs no
// call stack.
QByteArray TXmlTree::Serialize() const
{
    QByteArray out;
    if (FRoot == None)
        return out;
    // Live text plus a guess of 12 bytes of markup per node; a wrong guess costs only a
    // reallocation or some spare room.
    out.reserve(Pool.size() - PoolGarbage + qsizetype(Nodes.size()) * 12);
    auto name = [this](qint32 id) { return QByteArrayView(NameTable[id]); };
    TNode n = FRoot;
    for (;;) {
        const TNodeData& d = Nodes[n];
        switch (d.Kind) {
        case TKind::Element:
            out += '<';
            out += name(d.Name);
            for (qint32 a = d.FirstAttr; a >= 0; a = Attrs[a].Next) {
                out += ' ';
                out += name(Attrs[a].Name);
                out += "=\"";
                AppendEscaped(out, View(Attrs[a].Value), true);
                out += '"';
            }
            if (d.First != None) {
                out += '>';
                // Goes down to the first child; the end tag is written later, when the climb below
                // comes back to this element.
                n = d.First;
                continue;
            }
            out += "/>";
            break;
        case TKind::Text:
            AppendEscaped(out, View(d.Value), false);
            break;
        case TKind::CData:
            // Written unescaped: only Parse makes these nodes, and a parsed section cannot contain
            // its own end mark.
            out += "<![CDATA[";
            out += View(d.Value);
            out += "]]>";
            break;
        case TKind::Comment:
            out += "<!--";
            out += View(d.Value);
            out += "-->";
            // A line end before text would become part of that text at the next Parse; elsewhere
            // it is white space that Parse drops.
            if (d.Next == None || (Nodes[d.Next].Kind != TKind::Text && Nodes[d.Next].Kind != TKind::CData))
                out += '\n';
            break;
        case TKind::Instruction:
            out += "<?";
            out += name(d.Name);
            out += ' ';
            out += View(d.Value);
            out += "?>\n";
            break;
        }
        // Each step up closes one element. In <a><b><c/></b></a>, after c this writes </b>, then
        // </a>, and stops at the root.
        while (n != FRoot && Nodes[n].Next == None) {
            n = Nodes[n].Parent;
            out += "</";
            out += name(Nodes[n].Name);
            out += '>';
        }
        if (n == FRoot)
            return out;
        n = Nodes[n].Next;
    }
}

QString TXmlTree::Name(TNode n) const
{
    const qint32 id = Nodes[n].Name;
    return id < 0 ? QString() : QString::fromUtf8(NameTable[id]);
}

bool TXmlTree::HasName(TNode n, QStringView Name) const
{
    const qint32 id = Nodes[n].Name;
    // The id >= 0 test keeps a nameless node from matching a name the table does not know, as both
    // would be -1.
    return id >= 0 && id == FindName(Name);
}

TXmlTree::TNode TXmlTree::Following(TNode n, TNode Top) const
{
    if (Nodes[n].First != None)
        return Nodes[n].First;
    // Climbs until some ancestor has a next sibling; stopping at Top keeps the walk inside its
    // subtree.
    while (n != Top) {
        if (Nodes[n].Next != None)
            return Nodes[n].Next;
        n = Nodes[n].Parent;
    }
    return None;
}

qint32 TXmlTree::FindAttr(TNode Element, QStringView Name) const
{
    const qint32 id = FindName(Name);
    // A name missing from the table is on no attribute, so the list need not be walked.
    if (id < 0)
        return -1;
    for (qint32 a = Nodes[Element].FirstAttr; a >= 0; a = Attrs[a].Next)
        if (Attrs[a].Name == id)
            return a;
    return -1;
}

bool TXmlTree::HasAttribute(TNode Element, QStringView Name) const
{
    return FindAttr(Element, Name) >= 0;
}

QString TXmlTree::Attribute(TNode Element, QStringView Name) const
{
    const qint32 a = FindAttr(Element, Name);
    return a < 0 ? QString() : QString::fromUtf8(View(Attrs[a].Value));
}

QByteArrayView TXmlTree::AttributeUtf8(TNode Element, QStringView Name) const
{
    const qint32 a = FindAttr(Element, Name);
    return a < 0 ? QByteArrayView() : View(Attrs[a].Value);
}

int TXmlTree::AttributeCount(TNode Element) const
{
    int count = 0;
    for (qint32 a = Nodes[Element].FirstAttr; a >= 0; a = Attrs[a].Next)
        ++count;
    return count;
}

void TXmlTree::SetAttribute(TNode Element, QStringView Name, QStringView Value)
{
    const QByteArray utf8 = Value.toUtf8();
    qint32 a = FindAttr(Element, Name);
    if (a >= 0) {
        TString& s = Attrs[a].Value;
        // A value that fits overwrites the old bytes: 4 bytes over 6 leave 2 as garbage and the
        // pool does not grow.
        if (quint32(utf8.size()) <= s.Length) {
            std::copy(utf8.begin(), utf8.end(), Pool.data() + s.Offset);
            PoolGarbage += s.Length - utf8.size();
            s.Length = quint32(utf8.size());
            return;
        }
        // The old length must be counted before it is overwritten.
        Release(s);
        s.Offset = quint32(Pool.size());
        s.Length = quint32(utf8.size());
        Pool += utf8;
        // Runs after s describes the new bytes, because compaction copies whatever range each
        // attribute holds at that moment.
        CompactPoolIfWasteful();
        return;
    }
    TAttr attr{Intern(Name), -1, {}};
    attr.Value.Offset = quint32(Pool.size());
    attr.Value.Length = quint32(utf8.size());
    Pool += utf8;
    if (!FreeAttrs.empty()) {
        a = FreeAttrs.back();
        FreeAttrs.pop_back();
        Attrs[a] = attr;
    } else {
        Attrs.push_back(attr);
        a = qint32(Attrs.size() - 1);
    }
    ++FUnits;
    // Taken only after Attrs has grown, since push_back may move the elements this pointer walks
    // through. The last link is the -1 that ends the list.
    qint32* link = &Nodes[Element].FirstAttr;
    while (*link >= 0)
        link = &Attrs[*link].Next;
    *link = a;
}

// The element counts in Units at once, but stays outside the tree until AppendChild links it.
TXmlTree::TNode TXmlTree::CreateElement(QStringView Name)
{
    const TNode e = NewNode(TKind::Element);
    Nodes[e].Name = Intern(Name);
    return e;
}

void TXmlTree::AppendChild(TNode Parent, TNode Child)
{
    Link(Parent, Child);
}

void TXmlTree::RemoveChild(TNode Parent, TNode Child)
{
    TNodeData& c = Nodes[Child];
    // A child of some other parent is left untouched.
    if (c.Parent != Parent)
        return;
    (c.Prev != None ? Nodes[c.Prev].Next : Nodes[Parent].First) = c.Next;
    (c.Next != None ? Nodes[c.Next].Prev : Nodes[Parent].Last) = c.Prev;
    c.Parent = c.Next = c.Prev = None;
    for (TNode n = Child; n != None;) {
        // Following still climbs through nodes already freed in this loop. That works because a
        // freed slot keeps its links until NewNode hands it out again.
        const TNode next = Following(n, Child);
        TNodeData& d = Nodes[n];
        Release(d.Value);
        // Zeroed so that compaction does not copy the released bytes or count on their old place.
        d.Value = {};
        for (qint32 a = d.FirstAttr; a >= 0; a = Attrs[a].Next) {
            Release(Attrs[a].Value);
            Attrs[a].Value = {};
            FreeAttrs.push_back(a);
            --FUnits;
        }
        d.FirstAttr = -1;
        FreeNodes.push_back(n);
        --FUnits;
        n = next;
    }
    CompactPoolIfWasteful();
}
