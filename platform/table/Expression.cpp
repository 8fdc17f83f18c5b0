/*
 * Compiles dBase index expressions into a tree and evaluates it on raw table records to give index
 * keys. compile() runs the parser, which checks names and most types, then encodes the text
 * literals in the table's code page. number() and text() walk the finished tree with evaluate()
 * for one record at a time, reading field bytes through the parseDbf functions. Dates and booleans
 * travel as numbers, so two kinds of result suffice. The field list and code page are held by
 * pointer and must outlive the expression.
 */
#include "platform/table/Expression.h"

#include <QDate>

#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

namespace platform {

// Trims spaces and zero bytes at both ends, then reads whole numbers by hand and leaves the others
// to from_chars. A blank field gives 0 and is told apart through `blank`; text that is no number
// gives 0 as well. "-12.50" stops the hand loop at the point and is read again from its sign,
// giving -12.5.
double parseDbfNumber(const char *data, int size, bool *blank)
{
    int begin = 0;
    int end = size;
    while (begin < end && (data[begin] == ' ' || data[begin] == '\0'))
        ++begin;
    while (end > begin && (data[end - 1] == ' ' || data[end - 1] == '\0'))
        --end;
    if (blank)
        *blank = begin == end;
    if (begin == end)
        return 0;
    // Plain integers are by far the most common; parse them without from_chars.
    bool negative = false;
    int i = begin;
    if (data[i] == '-' || data[i] == '+')
        negative = data[i++] == '-';
    qint64 whole = 0;
    // The bound is tested before each digit, so the value stays below about 9.1e16 and cannot
    // overflow. Digits left over after 2^53 make from_chars read the number instead.
    while (i < end && data[i] >= '0' && data[i] <= '9' && whole < (qint64(1) << 53))
        whole = whole * 10 + (data[i++] - '0');
    if (i == end)
        return negative ? -double(whole) : double(whole);
    // from_chars takes a minus sign but no plus sign.
    if (data[begin] == '+')
        ++begin;
    double value = 0;
    const auto result = std::from_chars(data + begin, data + end, value);
    // from_chars also reads "inf" and "nan", which no dBase number is.
    return result.ec == std::errc() && std::isfinite(value) ? value : 0;
}

// Stricter than parseDbfNumber(): anything but padding, an optional minus and digits returns false
// and leaves `value` untouched. " 007 " gives 7; "1.0", "+7" and a blank field are refused.
bool parseDbfWholeNumber(const char *data, int size, int *value)
{
    int i = 0;
    while (i < size && (data[i] == ' ' || data[i] == '\0'))
        ++i;
    const bool negative = i < size && data[i] == '-';
    if (negative)
        ++i;
    const int first = i;
    int whole = 0;
    // Nine digits fit an int whatever they are. A tenth is left for the loop below, which refuses
    // it.
    for (; i < size && i - first < 9 && data[i] >= '0' && data[i] <= '9'; ++i)
        whole = whole * 10 + (data[i] - '0');
    if (i == first)
        return false;
    for (; i < size; ++i) {
        if (data[i] != ' ' && data[i] != '\0')
            return false;
    }
    *value = negative ? -whole : whole;
    return true;
}

// Turns yyyymmdd into a Julian day, so that dates compare and add as plain numbers. "20240229"
// gives 2460370; a blank field or an impossible date such as "20230229" gives 0.
qint64 parseDbfDate(const char *data, int size)
{
    if (size < 8)
        return 0;
    int digits[8];
    for (int i = 0; i < 8; ++i) {
        if (data[i] < '0' || data[i] > '9')
            return 0;
        digits[i] = data[i] - '0';
    }
    const int year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    const int month = digits[4] * 10 + digits[5];
    const int day = digits[6] * 10 + digits[7];
    const QDate date(year, month, day);
    return date.isValid() ? date.toJulianDay() : 0;
}

namespace {

// `number` carries numbers, Julian days, and booleans as 0 or 1; `text` is filled for Type::Text.
struct Value
{
    Expression::Type type = Expression::Type::Number;
    double number = 0;
    QByteArray text;
};

QByteArray rtrim(QByteArray s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == ' ')
        --n;
    s.truncate(n);
    return s;
}

QByteArray ltrim(const QByteArray &s)
{
    qsizetype n = 0;
    while (n < s.size() && s[n] == ' ')
        ++n;
    return s.mid(n);
}

QByteArray dtos(double julian)
{
    // Eight spaces keep the width of a date in a joined key and sort before any digit, so blank
    // dates come first.
    if (!(julian > 0 && julian < 1e8)) // also NaN, before any conversion
        return QByteArray(8, ' ');
    return QDate::fromJulianDay(qint64(julian)).toString(QStringLiteral("yyyyMMdd")).toLatin1();
}

// Right-aligns the number in exactly `length` characters, or fills them with asterisks when it
// does not fit. 1234.5 with two decimals gives " 1234.50" in 8 characters and "*****" in 5.
QByteArray str(double value, int length, int decimals)
{
    QByteArray s = QByteArray::number(value, 'f', qBound(0, decimals, 15));
    if (s.size() > length)
        return QByteArray(length, '*');
    return QByteArray(length - s.size(), ' ') + s;
}

} // namespace

// `type` is settled while parsing and evaluate() picks its branch by it. `field` is an index into
// the field list, used by Field nodes; `args` holds operands in written order.
struct Expression::Node
{
    enum Kind { Literal, Field, Unary, Binary, Call };
    Kind kind = Literal;
    Type type = Type::Number;
    Value literal;
    int field = -1;
    QByteArray op; // operator or upper-case function name
    std::vector<std::unique_ptr<Node>> args;
};

// Recursive descent with one method per level of precedence, loosest first: OR, AND, NOT,
// comparison, plus and minus, times and divide, unary minus, primary. Each method calls the next
// tighter one for its operands. A null node means that fail() has been called.
class ExpressionParser
{
public:
    ExpressionParser(const QString &text, const FieldList &fields)
        : m_text(text.toUtf8()), m_fields(fields)
    {
    }

    std::unique_ptr<Expression::Node> parse(QString *error)
    {
        auto root = parseOr();
        skipSpace();
        if (root && m_pos < m_text.size())
            fail(QStringLiteral("texto sobrante"));
        // The error decides, not the root: a type mismatch records an error and still leaves a
        // complete tree.
        if (!m_error.isEmpty()) {
            if (error)
                *error = QStringLiteral("Expresión de índice no válida (%1): %2")
                             .arg(m_error, QString::fromUtf8(m_text));
            return nullptr;
        }
        return root;
    }

private:
    using NodePtr = std::unique_ptr<Expression::Node>;
    using Type = Expression::Type;

    void fail(const QString &message)
    {
        // The first failure is kept, as later ones may merely follow from it.
        if (m_error.isEmpty())
            m_error = message;
    }

    void skipSpace()
    {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t'))
            ++m_pos;
    }

    // Consumes the token when it comes next, after any blanks. The text is upper-cased for the
    // comparison, so tokens must be passed in upper case.
    bool accept(const char *token)
    {
        skipSpace();
        const QByteArray t(token);
        if (m_text.mid(m_pos, t.size()).toUpper() != t)
            return false;
        m_pos += t.size();
        return true;
    }

    static NodePtr make(Expression::Node::Kind kind, Type type, QByteArray op = {})
    {
        auto n = std::make_unique<Expression::Node>();
        n->kind = kind;
        n->type = type;
        n->op = std::move(op);
        return n;
    }

    NodePtr binary(QByteArray op, Type type, NodePtr a, NodePtr b)
    {
        auto n = make(Expression::Node::Binary, type, std::move(op));
        n->args.push_back(std::move(a));
        n->args.push_back(std::move(b));
        return n;
    }

    // Loops instead of recursing, so operators of one level group from the left. A failed right
    // side becomes a null child here, but its error makes parse() drop the tree before anyone
    // evaluates it.
    NodePtr parseOr()
    {
        auto left = parseAnd();
        while (left && accept(".OR."))
            left = binary("OR", Type::Boolean, std::move(left), parseAnd());
        return left;
    }

    NodePtr parseAnd()
    {
        auto left = parseNot();
        while (left && accept(".AND."))
            left = binary("AND", Type::Boolean, std::move(left), parseNot());
        return left;
    }

    NodePtr parseNot()
    {
        // NOT takes a whole comparison as its operand: .NOT. A = B negates the result of A = B.
        if (accept(".NOT.") || accept("!")) {
            auto n = make(Expression::Node::Unary, Type::Boolean, "NOT");
            auto operand = parseNot();
            if (!operand)
                return nullptr;
            n->args.push_back(std::move(operand));
            return n;
        }
        return parseCompare();
    }

    NodePtr parseCompare()
    {
        auto left = parseAdd();
        if (!left)
            return nullptr;
        // Longer operators stand before their own beginnings. With "<" ahead of "<=", the "="
        // would be left over and fail as an operand.
        static const char *ops[] = {"<>", "<=", ">=", "==", "!=", "#", "=", "<", ">", "$"};
        for (const char *op : ops) {
            if (accept(op)) {
                auto right = parseAdd();
                if (!right)
                    return nullptr;
                if (right->type != left->type)
                    fail(QStringLiteral("comparación de tipos distintos"));
                // One comparison per level: in A = B = C the second "=" remains unread and parse()
                // reports surplus text.
                return binary(op, Type::Boolean, std::move(left), std::move(right));
            }
        }
        return left;
    }

    NodePtr parseAdd()
    {
        auto left = parseMul();
        while (left) {
            QByteArray op;
            if (accept("+"))
                op = "+";
            else if (accept("-"))
                op = "-";
            else
                break;
            auto right = parseMul();
            if (!right)
                return nullptr;
            // A date plus or minus a number is a date that many days away. The reverse order,
            // number plus date, is refused like other mixed types, and booleans are refused even
            // among themselves.
            Type type = left->type;
            if (left->type == Type::Date && right->type == Type::Number)
                type = Type::Date;
            else if (left->type != right->type || left->type == Type::Boolean)
                fail(QStringLiteral("operación %1 con tipos distintos").arg(QString::fromLatin1(op)));
            left = binary(op, type, std::move(left), std::move(right));
        }
        return left;
    }

    NodePtr parseMul()
    {
        auto left = parseUnary();
        while (left) {
            QByteArray op;
            if (accept("*"))
                op = "*";
            else if (accept("/"))
                op = "/";
            else
                break;
            auto right = parseUnary();
            if (!right)
                return nullptr;
            if (left->type != Type::Number || right->type != Type::Number)
                fail(QStringLiteral("operación numérica con texto"));
            left = binary(op, Type::Number, std::move(left), std::move(right));
        }
        return left;
    }

    NodePtr parseUnary()
    {
        if (accept("-")) {
            auto operand = parseUnary();
            if (!operand)
                return nullptr;
            auto n = make(Expression::Node::Unary, Type::Number, "NEG");
            n->args.push_back(std::move(operand));
            return n;
        }
        return parsePrimary();
    }

    NodePtr parsePrimary()
    {
        skipSpace();
        if (m_pos >= m_text.size()) {
            fail(QStringLiteral("falta un operando"));
            return nullptr;
        }
        const char c = m_text[m_pos];
        if (c == '"' || c == '\'') {
            // There is no escape character; a text containing one kind of quote has to be written
            // within the other.
            const qsizetype close = m_text.indexOf(c, m_pos + 1);
            if (close < 0) {
                fail(QStringLiteral("texto sin cerrar"));
                return nullptr;
            }
            auto n = make(Expression::Node::Literal, Type::Text);
            n->literal.type = Type::Text;
            // Literals are typed in the program's own characters; keys compare
            // them with the table's bytes, so they are encoded like field text.
            n->literal.text = m_text.mid(m_pos + 1, close - m_pos - 1);
            m_pos = close + 1;
            m_literals.push_back(n.get());
            return n;
        }
        if ((c >= '0' && c <= '9') || c == '.') {
            // A point may open a boolean or a number such as .5, so the booleans are tried first.
            if (accept(".T.") || accept(".F.")) {
                auto n = make(Expression::Node::Literal, Type::Boolean);
                n->literal.type = Type::Boolean;
                // accept() has moved past the closing point, which puts the letter two places
                // back.
                n->literal.number = m_text[m_pos - 2] == 'T' || m_text[m_pos - 2] == 't';
                return n;
            }
            qsizetype end = m_pos;
            while (end < m_text.size() && ((m_text[end] >= '0' && m_text[end] <= '9') || m_text[end] == '.'))
                ++end;
            auto n = make(Expression::Node::Literal, Type::Number);
            n->literal.number = m_text.mid(m_pos, end - m_pos).toDouble();
            m_pos = end;
            return n;
        }
        if (c == '(') {
            ++m_pos;
            auto inner = parseOr();
            if (!accept(")"))
                fail(QStringLiteral("falta \")\""));
            return inner;
        }
        qsizetype end = m_pos;
        while (end < m_text.size() && (std::isalnum(static_cast<unsigned char>(m_text[end])) || m_text[end] == '_'))
            ++end;
        if (end == m_pos) {
            fail(QStringLiteral("carácter inesperado \"%1\"").arg(QChar::fromLatin1(c)));
            return nullptr;
        }
        const QByteArray name = m_text.mid(m_pos, end - m_pos).toUpper();
        m_pos = end;
        // The parenthesis decides between function and field, so a field called LEFT can still be
        // used by its bare name.
        if (accept("("))
            return parseCall(name);
        for (int i = 0; i < m_fields.size(); ++i) {
            if (m_fields[i].name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return fieldNode(i);
        }
        fail(QStringLiteral("campo desconocido %1").arg(QString::fromLatin1(name)));
        return nullptr;
    }

    NodePtr fieldNode(int index)
    {
        // Types not listed here, memos included, count as text.
        const char t = m_fields[index].type;
        Type type = Type::Text;
        if (t == 'N' || t == 'F')
            type = Type::Number;
        else if (t == 'D')
            type = Type::Date;
        else if (t == 'L')
            type = Type::Boolean;
        auto n = make(Expression::Node::Field, type);
        n->field = index;
        return n;
    }

    NodePtr parseCall(const QByteArray &name)
    {
        // `args` gives the types and the largest number of arguments, `required` the smallest:
        // SUBSTR takes two or three. IIF lists its condition alone, because its other two
        // arguments may be of any type as long as they agree.
        struct Signature { const char *name; Type result; std::vector<Type> args; int required; };
        static const std::vector<Signature> functions = {
            {"UPPER", Type::Text, {Type::Text}, 1},
            {"LOWER", Type::Text, {Type::Text}, 1},
            {"SUBSTR", Type::Text, {Type::Text, Type::Number, Type::Number}, 2},
            {"LEFT", Type::Text, {Type::Text, Type::Number}, 2},
            {"RIGHT", Type::Text, {Type::Text, Type::Number}, 2},
            {"STR", Type::Text, {Type::Number, Type::Number, Type::Number}, 1},
            {"DTOS", Type::Text, {Type::Date}, 1},
            {"AT", Type::Number, {Type::Text, Type::Text}, 2},
            {"VAL", Type::Number, {Type::Text}, 1},
            {"TRIM", Type::Text, {Type::Text}, 1},
            {"RTRIM", Type::Text, {Type::Text}, 1},
            {"LTRIM", Type::Text, {Type::Text}, 1},
            {"IIF", Type::Number, {Type::Boolean}, 3},
        };
        std::vector<NodePtr> args;
        if (!accept(")")) {
            do {
                auto arg = parseOr();
                if (!arg)
                    return nullptr;
                args.push_back(std::move(arg));
            } while (accept(","));
            if (!accept(")")) {
                fail(QStringLiteral("falta \")\" tras %1").arg(QString::fromLatin1(name)));
                return nullptr;
            }
        }
        for (const Signature &s : functions) {
            if (name != s.name)
                continue;
            const bool iif = name == "IIF";
            const size_t most = iif ? 3 : s.args.size();
            if (args.size() < size_t(s.required) || args.size() > most) {
                fail(QStringLiteral("número de argumentos de %1").arg(QString::fromLatin1(name)));
                return nullptr;
            }
            for (size_t i = 0; i < args.size() && i < s.args.size(); ++i) {
                if (args[i]->type != s.args[i])
                    fail(QStringLiteral("tipo de argumento de %1").arg(QString::fromLatin1(name)));
            }
            Type result = s.result;
            if (iif) {
                if (args[1]->type != args[2]->type)
                    fail(QStringLiteral("IIF con resultados de tipos distintos"));
                // IIF has no type of its own and takes that of its branches.
                result = args[1]->type;
            }
            auto n = make(Expression::Node::Call, result, name);
            n->args = std::move(args);
            return n;
        }
        fail(QStringLiteral("función desconocida %1").arg(QString::fromLatin1(name)));
        return nullptr;
    }

public:
    // Text literals that compile() has yet to encode. The nodes stay at their address while the
    // unique_ptrs holding them move, so the pointers remain good as long as the tree lives.
    std::vector<Expression::Node *> m_literals;

private:
    QByteArray m_text;
    const FieldList &m_fields;
    qsizetype m_pos = 0;
    QString m_error;
};

namespace {

// Computes a node from its children, recursively. `record` points at the first field's bytes, past
// the deletion flag, since field offsets are counted from there.
Value evaluate(const Expression::Node &n, const char *record, const FieldList &fields,
               const CodePage &cp)
{
    using Type = Expression::Type;
    switch (n.kind) {
    case Expression::Node::Literal:
        return n.literal;
    case Expression::Node::Field: {
        const FieldDef &f = fields[n.field];
        const char *data = record + f.offset;
        Value v;
        v.type = n.type;
        switch (n.type) {
        case Type::Number:
            v.number = parseDbfNumber(data, f.length);
            break;
        case Type::Date:
            v.number = double(parseDbfDate(data, f.length));
            break;
        case Type::Boolean:
            // Blank and "?" count as false.
            v.number = data[0] == 'T' || data[0] == 't' || data[0] == 'Y' || data[0] == 'y';
            break;
        case Type::Text:
            if (f.type == 'M')
                break; // memos take no part in keys
            // The full width is kept, trailing spaces included, so that the parts of a joined key
            // line up from record to record.
            v.text = QByteArray(data, f.length);
            break;
        }
        return v;
    }
    case Expression::Node::Unary: {
        Value v = evaluate(*n.args[0], record, fields, cp);
        v.number = n.op == "NOT" ? double(v.number == 0) : -v.number;
        v.type = n.type;
        return v;
    }
    case Expression::Node::Binary: {
        // The right side is evaluated just when the left one does not settle the result.
        if (n.op == "AND" || n.op == "OR") {
            const bool a = evaluate(*n.args[0], record, fields, cp).number != 0;
            if (n.op == "AND" && !a)
                return Value{Type::Boolean, 0, {}};
            if (n.op == "OR" && a)
                return Value{Type::Boolean, 1, {}};
            return Value{Type::Boolean, double(evaluate(*n.args[1], record, fields, cp).number != 0), {}};
        }
        const Value a = evaluate(*n.args[0], record, fields, cp);
        const Value b = evaluate(*n.args[1], record, fields, cp);
        Value r;
        r.type = n.type;
        if (n.type == Type::Boolean) {
            int cmp = 0;
            if (n.op == "$") {
                // True when the left text occurs inside the right one. An empty left text counts
                // as absent, though contains() would find it.
                r.number = a.text.isEmpty() ? 0 : b.text.contains(a.text);
                return r;
            }
            if (a.type == Type::Text) {
                // dBase compares text up to the length of the right operand.
                const QByteArray left = n.op == "==" ? a.text : a.text.left(b.text.size());
                cmp = left < b.text ? -1 : (b.text < left ? 1 : 0);
            } else {
                cmp = a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
            }
            const QByteArray &op = n.op;
            r.number = (op == "=" || op == "==") ? cmp == 0
                       : (op == "<>" || op == "#" || op == "!=") ? cmp != 0
                       : op == "<" ? cmp < 0
                       : op == ">" ? cmp > 0
                       : op == "<=" ? cmp <= 0
                                    : cmp >= 0;
            return r;
        }
        if (n.type == Type::Text) {
            if (n.op == "+") {
                r.text = a.text + b.text;
            } else {
                // Minus joins texts by moving the left one's trailing spaces to the end, which
                // preserves the total width: "AB  " - "C" gives "ABC  ".
                const QByteArray left = rtrim(a.text);
                r.text = left + b.text + QByteArray(a.text.size() - left.size(), ' ');
            }
            return r;
        }
        // Dates pass through here too, as Julian days. Division by zero gives 0, so that it puts
        // no infinity into a key.
        if (n.op == "+")
            r.number = a.number + b.number;
        else if (n.op == "-")
            r.number = a.number - b.number;
        else if (n.op == "*")
            r.number = a.number * b.number;
        else
            r.number = b.number == 0 ? 0 : a.number / b.number;
        return r;
    }
    case Expression::Node::Call:
        break;
    }

    const QByteArray &f = n.op;
    // Handled before the arguments are evaluated, so the branch not chosen is never computed.
    if (f == "IIF") {
        const bool cond = evaluate(*n.args[0], record, fields, cp).number != 0;
        return evaluate(*n.args[cond ? 1 : 2], record, fields, cp);
    }
    std::vector<Value> a;
    for (const auto &arg : n.args)
        a.push_back(evaluate(*arg, record, fields, cp));
    Value r;
    r.type = n.type;
    // Converted only once in range: a number out of range does not convert.
    auto count = [](double v) { return v > 0 ? qint64(std::min(v, 1e9)) : 0; };
    if (f == "UPPER" || f == "LOWER") {
        r.text = a[0].text;
        // One byte maps to one byte, so the length of the key does not change.
        for (char &c : r.text)
            c = f == "UPPER" ? cp.upper(c) : cp.lower(c);
    } else if (f == "SUBSTR") {
        // Positions count from 1: SUBSTR("ABCDE", 2, 3) becomes mid(1, 3) and gives "BCD". A start
        // below 1 or past the end gives an empty text, and without a length the rest is taken.
        const qint64 start = count(a[1].number);
        if (start >= 1 && start <= a[0].text.size())
            r.text = a[0].text.mid(start - 1, a.size() > 2 ? count(a[2].number) : -1);
    } else if (f == "LEFT") {
        r.text = a[0].text.left(count(a[1].number));
    } else if (f == "RIGHT") {
        r.text = a[0].text.right(count(a[1].number));
    } else if (f == "STR") {
        // The width is 10 when not given and never above 255, which bounds the memory one key can
        // ask for.
        const int length = a.size() > 1 ? int(std::min<qint64>(count(a[1].number), 255)) : 10;
        r.text = str(a[0].number, length, a.size() > 2 ? int(count(a[2].number)) : 0);
    } else if (f == "DTOS") {
        r.text = dtos(a[0].number);
    } else if (f == "AT") {
        // Positions count from 1, and indexOf()'s -1 turns into 0 for "not found". An empty search
        // text also gives 0.
        r.number = a[0].text.isEmpty() ? 0 : double(a[1].text.indexOf(a[0].text) + 1);
    } else if (f == "VAL") {
        r.number = parseDbfNumber(a[0].text.constData(), int(a[0].text.size()));
    } else if (f == "TRIM" || f == "RTRIM") {
        r.text = rtrim(a[0].text);
    } else if (f == "LTRIM") {
        r.text = ltrim(a[0].text);
    }
    return r;
}

} // namespace

Expression::Expression() = default;
Expression::~Expression() = default;

std::unique_ptr<Expression> Expression::compile(const QString &text, const FieldList &fields,
                                                const CodePage &codePage, QString *error)
{
    ExpressionParser parser(text, fields);
    auto root = parser.parse(error);
    if (!root)
        return nullptr;
    // Done after parsing because the parser works on UTF-8 and knows no code page. From here on
    // literals and field bytes can be compared directly.
    for (Node *literal : parser.m_literals)
        literal->literal.text = codePage.encode(QString::fromUtf8(literal->literal.text));
    std::unique_ptr<Expression> e(new Expression);
    e->m_root = std::move(root);
    // Just the addresses are stored, so neither argument may be a temporary.
    e->m_fields = &fields;
    e->m_codePage = &codePage;
    return e;
}

Expression::Type Expression::type() const
{
    return m_root->type;
}

// Index of the field when the expression is nothing but a field, otherwise -1. Parentheses leave
// no node, so a field within them counts as well.
int Expression::singleField() const
{
    return m_root->kind == Node::Field ? m_root->field : -1;
}

// `record` is the whole record; its first byte, the deletion flag, is skipped. For a text
// expression the result is 0.
double Expression::number(const char *record) const
{
    // NaN (inf - inf) would break the order of an index.
    const double value = evaluate(*m_root, record + 1, *m_fields, *m_codePage).number;
    return std::isnan(value) ? 0 : value;
}

QByteArray Expression::text(const char *record) const
{
    // Trailing spaces go at the very end, after the parts have been joined at full width, so
    // padding inside the key survives.
    return rtrim(evaluate(*m_root, record + 1, *m_fields, *m_codePage).text);
}

} // namespace platform
