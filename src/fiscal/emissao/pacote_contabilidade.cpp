#include "fiscal/emissao/pacote_contabilidade.h"

#include "core/numbers.h"

#include <zip.h>

#include <QFile>

#include <memory>
#include <stdexcept>

namespace kv::fiscal {
namespace {

struct ZipDescartado {
    void operator()(zip_t* z) const { zip_discard(z); }
};

std::runtime_error erro_zip(const QString& arquivo, zip_t* z)
{
    return std::runtime_error(QStringLiteral("Não foi possível gravar %1: %2")
                                  .arg(arquivo, QString::fromUtf8(z ? zip_strerror(z) : "arquivo inacessível"))
                                  .toStdString());
}

}  // namespace

QString nome_pacote_contabilidade(const QString& cnpj, const QDate& inicio, const QDate& fim)
{
    QString digitos;
    for (const QChar c : cnpj)
        if (c.isLetterOrNumber())
            digitos += c;
    return QStringLiteral("XML_NFCe_%1_%2_%3.zip")
        .arg(digitos, inicio.toString(QStringLiteral("yyyy-MM-dd")), fim.toString(QStringLiteral("yyyy-MM-dd")));
}

QByteArray relatorio_formas(const QDate& inicio, const QDate& fim, const std::vector<FormaNfce>& formas)
{
    const QString regua = QStringLiteral("==================== ==============");
    QStringList l{QStringLiteral("RELATORIO DE FORMAS DE PAGAMENTO NA EMISSÂO DE NFCe "),
                  QStringLiteral("Do período de ") + inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
                      + fim.toString(QStringLiteral("dd/MM/yyyy")),
                  QString(), QStringLiteral(" Forma de Pagamento     Valor R$   "), regua};
    for (const FormaNfce& f : formas)
        l << f.forma.leftJustified(20, QLatin1Char(' '), true) + QLatin1Char(' ') + core::format_number_aligned(f.valor, core::NumberRule::Dec2);
    l << regua;
    return (l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

PacoteContabilidade gravar_pacote_contabilidade(const QString& arquivoZip, const data::Rows& linhas,
                                                const PastaXmlNfce& pasta,
                                                const std::function<void(const QString&)>& progresso)
{
    PacoteContabilidade pacote;
    int erro = 0;
    std::unique_ptr<zip_t, ZipDescartado> z(zip_open(QFile::encodeName(arquivoZip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro));
    if (!z)
        throw erro_zip(arquivoZip, nullptr);
    // The buffers must live until the archive is closed.
    std::vector<QByteArray> conteudos;
    conteudos.reserve(linhas.size());
    for (const auto& r : linhas) {
        const QString nome = r.toString(QStringLiteral("arquivo_XML_Enviado")).trimmed();
        if (!r.toBool(QStringLiteral("NFCe_Transmitida")) || r.toBool(QStringLiteral("nfce_cancelada"))
            || r.toBool(QStringLiteral("NFCe_Denegada")) || nome.isEmpty())
            continue;
        if (progresso)
            progresso(QStringLiteral("Consultando NFCe ") + r.toString(QStringLiteral("nfce_numero")));
        try {
            conteudos.push_back(pasta.ler(nome));
        } catch (const std::runtime_error&) {
            pacote.faltando << nome;
            continue;
        }
        zip_source_t* fonte = zip_source_buffer(z.get(), conteudos.back().constData(), zip_uint64_t(conteudos.back().size()), 0);
        if (!fonte || zip_file_add(z.get(), nome.toUtf8().constData(), fonte, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(fonte);
            throw erro_zip(arquivoZip, z.get());
        }
        pacote.incluidos << nome;
    }
    if (zip_close(z.get()) < 0)
        throw erro_zip(arquivoZip, z.get());
    z.release();
    return pacote;
}

}  // namespace kv::fiscal
