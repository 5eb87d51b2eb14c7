/*
 * Turns expression texts into shared compiled expressions and sort keys, and remembers the
 * outcome, refusals included. A compile looks in the young table, the old table and the recent
 * ring, in that order, and lexes only when all three miss. The lexer then leaves the literals and
 * the shape key in the shared scratch, and the template is found or built from there. Sort keys
 * take their own route: the text is split at its outer commas and each piece is parsed directly,
 * without the shape cache.
 */
#include "platform/engine/expression_compiler.h"

#include "platform/engine/expression_cache.h"
#include "platform/engine/expression_parser.h"

namespace pf::engine {

using detail::buildTemplate;
using detail::Lexed;
using detail::lex;
using detail::TextTable;
using detail::Tok;
using detail::Token;

namespace {

// A text that owns its characters (literals will point into it).
QString owning(const QString& text)
{
    // Raw data belongs to someone else and may go before the cached expression does, so it is
    // copied. Otherwise the returned QString shares the buffer and keeps it alive.
    if (!text.isEmpty() && text.capacity() == 0)  // raw or static data
        return QString(text.constData(), text.size());
    return text;
}

}  // namespace

Compiler::Compiler(Resolver resolver) : resolver_(std::move(resolver)), caches_(std::make_unique<Caches>()) {}
Compiler::~Compiler() = default;

void Compiler::clear()
{
    // Expressions already handed out stay usable, as their holders share ownership.
    caches_ = std::make_unique<Caches>();
}

std::shared_ptr<const Compiled> Compiler::compile(const QString& expression)
{
    Caches& c = *caches_;
    // Any seed but 0, which would make Qt take a slower hash function.
    const std::size_t hash = qHash(expression, std::size_t(0x9e3779b97f4a7c15ull));
    if (const TextTable::Entry* e = c.young.find(hash, expression))
        return e->compiled;
    if (const TextTable::Entry* e = c.old.find(hash, expression)) {
        const std::shared_ptr<const Compiled> result = e->compiled;
        const QString text = e->text;  // the old generation may go
        c.insertYoung(hash, text, result);
        return result;
    }
    if (const TextTable::Entry* e = c.findRecent(hash, expression))
        return e->compiled;

    std::shared_ptr<const Compiled> result;
    const QString text = owning(expression);
    Lexed& lexed = c.scratch;
    if (lex<false>(text, lexed)) {
        // templateFor reads the shape key that lex has just put in the scratch, so nothing may lex
        // into it between the two.
        if (std::shared_ptr<const Template> parsed = c.templateFor(text, resolver_))
            result = std::make_shared<Compiled>(text, std::move(parsed), lexed.strings, lexed.numbers);
    }
    c.keep(hash, text, result);
    return result;
}

std::shared_ptr<const Compiled> Compiler::condition(const QString& text)
{
    auto compiled = compile(text);
    if (!compiled || compiled->type() != Type::Bool)
        return nullptr;
    return compiled;
}

std::optional<std::vector<SortKey>> Compiler::sortKeys(const QString& expression)
{
    Caches& c = *caches_;
    if (auto it = c.sorts.constFind(expression); it != c.sorts.constEnd())
        return it.value();

    std::optional<std::vector<SortKey>> result;
    const QString text = owning(expression);
    Lexed lexed;
    if (lex<true>(text, lexed)) {
        std::vector<SortKey> keys;
        const auto& tokens = lexed.tokens;
        const std::size_t end = tokens.size() - 1;
        bool ok = true;
        std::size_t begin = 0;
        while (ok && begin < end) {
            std::size_t stop = begin;
            int depth = 0;
            for (; stop < end; ++stop) {
                const Token& t = tokens[stop];
                if (t.kind != Tok::Op)
                    continue;
                if (t.text == u"(")
                    ++depth;
                else if (t.text == u")")
                    --depth;
                else if (t.text == u"," && depth == 0)
                    break;
            }
            std::size_t exprEnd = stop;
            bool descending = false;
            // A lone `a` or `d` is the key itself, not a direction: in `len(x) d, a` the first key
            // has five tokens and drops the last to sort descending, while the second has one
            // token and keeps it.
            if (stop - begin >= 2 && tokens[stop - 1].kind == Tok::Ident) {
                const QStringView d = tokens[stop - 1].text;
                if (d.compare(u"a", Qt::CaseInsensitive) == 0 || d.compare(u"d", Qt::CaseInsensitive) == 0) {
                    descending = d.compare(u"d", Qt::CaseInsensitive) == 0;
                    --exprEnd;
                }
            }
            auto parsed = exprEnd > begin ? buildTemplate(tokens, begin, exprEnd, resolver_) : nullptr;
            // One bad key refuses the whole list, be it an empty piece, as in `x,,y`, or a
            // condition.
            if (!parsed || parsed->root->type == Type::Bool) {
                ok = false;
                break;
            }
            keys.push_back({std::make_shared<Compiled>(text, parsed, lexed.strings, lexed.numbers), descending});
            begin = stop + 1;
            if (stop < end && begin >= end)
                ok = false;  // a trailing comma
        }
        if (ok)
            result = std::move(keys);
    }
    if (c.sorts.size() >= 512)
        c.sorts.clear();
    c.sorts.insert(text, result);
    return result;
}

}  // namespace pf::engine
