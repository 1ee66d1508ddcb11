/*
 * Fills the card interface settings from the terminal's path row and the shop's sistema row. With
 * no path row, every field keeps its default, so usar stays false and the interface is not used.
 */
#include "payments/configuracao_tef.h"

#include <QDir>

namespace kv::payments {

ConfiguracaoTerminalTef le_configuracao_tef(data::Connection& local, data::Connection& shared,
                                             const QString& pasta_terminal)
{
    ConfiguracaoTerminalTef c;
    const auto path = local.query_row(QStringLiteral("select * from path"));
    if (!path)
        return c;
    // Column names are lowercased before lookup, so "PINPAD_Porta" is read as "pinpad_porta".
    const auto texto = [&](const char* coluna) { return path->toString(QString::fromLatin1(coluna).toLower()); };
    c.usar = path->toBool(QStringLiteral("paygotef"));
    // Both conditions are needed: a pin pad port with pix_qrcode 0, or pix_qrcode 1 without a
    // port, leaves the card interface free to start.
    c.pinpad_do_pix = !texto("PINPAD_Porta").isEmpty() && path->toInt(QStringLiteral("pix_qrcode")) == 1;
    ConfiguracaoTef& i = c.interface;
    i.biblioteca = texto("paygo_biblioteca");
    // Log folder: the TEF subfolder of the terminal folder.
    i.pasta_log = QDir(pasta_terminal).filePath(QStringLiteral("TEF"));
    i.modo_qrcode = path->toInt(QStringLiteral("paygoqrcode"));
    i.empresa = texto("paygo_codEmpresa");
    i.filial = texto("paygo_codFilial");
    i.terminal = texto("paygo_codTerminal");
    i.endereco_servidor = texto("paygo_enderecoServidor");
    i.operador = texto("paygo_Operador");
    i.porta_pinpad = texto("paygo_portaPinPad");
    i.comprovante_reduzido = path->toBool(QStringLiteral("paygo_comprovante_reduzido"));
    if (const auto sistema = shared.query_row(QStringLiteral("select razao,cnpj from sistema"))) {
        i.nome_estabelecimento = sistema->toString(QStringLiteral("razao"));
        i.cnpj_estabelecimento = sistema->toString(QStringLiteral("cnpj"));
    }
    // Copied so the module's options use the same QR mode the interface is started with.
    c.opcoes.modo_qrcode = i.modo_qrcode;
    c.opcoes.perguntar_segunda_via = path->toBool(QStringLiteral("perguntar_segunda_via_payer"));
    return c;
}

} // namespace kv::payments
