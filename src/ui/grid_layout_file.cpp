/*
 * Saves and restores a grid's column order and widths as a JSON object whose "colunas" array holds
 * {campo, largura} entries. ler_layout_grid and gravar_layout_grid handle the file alone;
 * carregar_layout_grid and salvar_layout_grid map between that list and a QHeaderView, using
 * campos to translate field names to logical column indices.
 */
#include "ui/grid_layout_file.h"

#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace kv::app {

namespace {

// Larger than any file this program writes: anything bigger is not ours.
constexpr qint64 kTamanhoMaximo = 64 * 1024;

} // namespace

std::optional<QList<ColunaGrid>> ler_layout_grid(const QString& arquivo)
{
    QFile file(arquivo);
    // A file over 64 KiB is refused before it is parsed.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kTamanhoMaximo)
        return std::nullopt;
    QJsonParseError erro;
    const QJsonDocument documento = QJsonDocument::fromJson(file.readAll(), &erro);
    if (erro.error != QJsonParseError::NoError || !documento.object().value(QStringLiteral("colunas")).isArray())
        return std::nullopt;
    QList<ColunaGrid> colunas;
    for (const QJsonValue& valor : documento.object().value(QStringLiteral("colunas")).toArray()) {
        const QJsonObject coluna = valor.toObject();
        const QString campo = coluna.value(QStringLiteral("campo")).toString();
        const int largura = coluna.value(QStringLiteral("largura")).toInt(-1);
        // One bad entry rejects the whole file, so a partly valid layout is never applied;
        // toInt(-1) turns a missing or non-integer width into -1.
        if (campo.isEmpty() || largura < 0)
            return std::nullopt;
        colunas.append({campo, largura});
    }
    return colunas;
}

bool gravar_layout_grid(const QString& arquivo, const QList<ColunaGrid>& colunas)
{
    QJsonArray lista;
    for (const ColunaGrid& coluna : colunas)
        lista.append(QJsonObject{{QStringLiteral("campo"), coluna.campo}, {QStringLiteral("largura"), coluna.largura}});
    // QSaveFile writes to a temporary file and replaces the target only on commit.
    QSaveFile file(arquivo);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("colunas"), lista}}).toJson());
    return file.commit();
}

void carregar_layout_grid(QHeaderView& cabecalho, const QStringList& campos, const QString& arquivo)
{
    const std::optional<QList<ColunaGrid>> layout = ler_layout_grid(arquivo);
    if (!layout)
        return;
    int posicao = 0;
    for (const ColunaGrid& coluna : *layout) {
        const int logica = int(campos.indexOf(coluna.campo));
        if (logica < 0 || logica >= cabecalho.count())
            continue;
        // Named columns take visual slots in file order; for example, a file listing preco then
        // nome puts preco at 0 and nome at 1, with the rest pushed right in their current order.
        cabecalho.moveSection(cabecalho.visualIndex(logica), posicao++);
        // The stored width is clamped to between 10 and 2000 pixels.
        cabecalho.resizeSection(logica, qBound(10, coluna.largura, 2000));
    }
}

bool salvar_layout_grid(const QHeaderView& cabecalho, const QStringList& campos, const QString& arquivo)
{
    QList<ColunaGrid> colunas;
    for (int visual = 0; visual < cabecalho.count(); ++visual) {
        const int logica = cabecalho.logicalIndex(visual);
        // Logical columns with no name in campos are left out of the file.
        if (logica < campos.size())
            colunas.append({campos[logica], cabecalho.sectionSize(logica)});
    }
    return gravar_layout_grid(arquivo, colunas);
}

} // namespace kv::app
