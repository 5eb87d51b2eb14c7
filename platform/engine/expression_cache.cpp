#include "platform/engine/expression_cache.h"

#include "platform/engine/expression_parser.h"

namespace pf::engine {

using detail::buildTemplate;
using detail::lex;

std::shared_ptr<const Template> Compiler::Caches::templateFor(const QString& text, const Compiler::Resolver& resolver)
{
    const QString key = scratch.shapeKey();
    if (auto s = shapes.constFind(key); s != shapes.constEnd())
        return s.value();
    // A new shape: the tokens are needed to parse it.
    Lexed full;
    if (!lex<true>(text, full))
        return nullptr;  // cannot happen: the text lexed before
    auto parsed = buildTemplate(full.tokens, 0, full.tokens.size() - 1, resolver);
    if (shapes.size() >= kShapeCapacity)
        shapes.clear();
    shapes.insert(QString(key.constData(), key.size()), parsed);
    return parsed;
}

}  // namespace pf::engine
