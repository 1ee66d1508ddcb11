#include "fiscal/sefaz/pedidos_sefaz.h"

#include "fiscal/nfe/access_key.h"
#include "fiscal/nfe/nfe_error.h"
#include "fiscal/nfe/xml_text.h"
#include "fiscal/sefaz/xml_lido.h"

namespace kv::fiscal {
namespace {

const QString kNs = QStringLiteral(" xmlns=\"http://www.portalfiscal.inf.br/nfe\"");

QString e(const QString& t)
{
    return t.toHtmlEscaped();
}

QString ambiente(TipoAmbiente a)
{
    return QString::number(static_cast<int>(a));
}

QString elemento(const char* nome, const QString& valor)
{
    const QString n = QString::fromLatin1(nome);
    return QLatin1Char('<') + n + QLatin1Char('>') + e(valor) + QStringLiteral("</") + n + QLatin1Char('>');
}

}  // namespace

QString justificativa_valida(const QString& texto)
{
    const QString limpa = clean_xml_text(texto, 1000);
    if (limpa.size() < 15 || limpa.size() > 255)
        throw NfeError(QStringLiteral("A justificativa deve ter de 15 a 255 caracteres"));
    return limpa;
}

QByteArray pedido_status_servico(TipoAmbiente a, int cUF)
{
    return (QStringLiteral("<consStatServ") + kNs + QStringLiteral(" versao=\"4.00\">") + elemento("tpAmb", ambiente(a))
            + elemento("cUF", QString::number(cUF)) + elemento("xServ", QStringLiteral("STATUS")) + QStringLiteral("</consStatServ>"))
        .toUtf8();
}

QByteArray pedido_consulta_protocolo(TipoAmbiente a, const QString& chave)
{
    return (QStringLiteral("<consSitNFe") + kNs + QStringLiteral(" versao=\"4.00\">") + elemento("tpAmb", ambiente(a))
            + elemento("xServ", QStringLiteral("CONSULTAR")) + elemento("chNFe", chave) + QStringLiteral("</consSitNFe>"))
        .toUtf8();
}

QByteArray pedido_autorizacao(const QByteArray& nfeAssinada, qint64 idLote)
{
    return "<enviNFe" + kNs.toUtf8() + " versao=\"4.00\"><idLote>" + QByteArray::number(idLote)
        + "</idLote><indSinc>1</indSinc>" + sem_declaracao(nfeAssinada) + "</enviNFe>";
}

QByteArray evento_cancelamento(const Cancelamento& c)
{
    if (!is_valid_access_key(c.chave))
        throw NfeError(QStringLiteral("Chave de acesso inválida: ") + c.chave);
    if (c.nProt.size() != 15)
        throw NfeError(QStringLiteral("Protocolo de autorização inválido: ") + c.nProt);
    const QString justificativa = justificativa_valida(c.justificativa);
    return (QStringLiteral("<evento") + kNs + QStringLiteral(" versao=\"1.00\"><infEvento Id=\"")
            + event_id(110111, c.chave, c.nSeqEvento) + QStringLiteral("\">") + elemento("cOrgao", c.chave.left(2))
            + elemento("tpAmb", ambiente(c.ambiente)) + elemento("CNPJ", registration_number(c.cnpj)) + elemento("chNFe", c.chave)
            + elemento("dhEvento", xml_date_time(c.dhEvento)) + elemento("tpEvento", QStringLiteral("110111"))
            + elemento("nSeqEvento", QString::number(c.nSeqEvento)) + elemento("verEvento", QStringLiteral("1.00"))
            + QStringLiteral("<detEvento versao=\"1.00\">") + elemento("descEvento", QStringLiteral("Cancelamento"))
            + elemento("nProt", c.nProt) + elemento("xJust", justificativa)
            + QStringLiteral("</detEvento></infEvento></evento>"))
        .toUtf8();
}

QByteArray pedido_evento(const QByteArray& eventoAssinado, qint64 idLote)
{
    return "<envEvento" + kNs.toUtf8() + " versao=\"1.00\"><idLote>" + QByteArray::number(idLote) + "</idLote>"
        + sem_declaracao(eventoAssinado) + "</envEvento>";
}

QByteArray pedido_inutilizacao(const Inutilizacao& i)
{
    if (i.numeroInicial < 1 || i.numeroFinal < i.numeroInicial)
        throw NfeError(QStringLiteral("Faixa de numeração inválida: %1 a %2").arg(i.numeroInicial).arg(i.numeroFinal));
    const QString justificativa = justificativa_valida(i.justificativa);
    const QString ano = QStringLiteral("%1").arg(i.ano % 100, 2, 10, QLatin1Char('0'));
    const QString cnpj = registration_number(i.cnpj);
    return (QStringLiteral("<inutNFe") + kNs + QStringLiteral(" versao=\"4.00\"><infInut Id=\"")
            + inutilizacao_id(i.cUF, i.ano % 100, cnpj, 65, i.serie, i.numeroInicial, i.numeroFinal) + QStringLiteral("\">")
            + elemento("tpAmb", ambiente(i.ambiente)) + elemento("xServ", QStringLiteral("INUTILIZAR"))
            + elemento("cUF", QString::number(i.cUF)) + elemento("ano", ano) + elemento("CNPJ", cnpj)
            + elemento("mod", QStringLiteral("65")) + elemento("serie", QString::number(i.serie))
            + elemento("nNFIni", QString::number(i.numeroInicial)) + elemento("nNFFin", QString::number(i.numeroFinal))
            + elemento("xJust", justificativa) + QStringLiteral("</infInut></inutNFe>"))
        .toUtf8();
}

QByteArray pedido_consulta_cadastro(const QString& uf, const QString& cnpj)
{
    return (QStringLiteral("<ConsCad") + kNs + QStringLiteral(" versao=\"2.00\"><infCons>")
            + elemento("xServ", QStringLiteral("CONS-CAD")) + elemento("UF", uf.toUpper()) + elemento("CNPJ", registration_number(cnpj))
            + QStringLiteral("</infCons></ConsCad>"))
        .toUtf8();
}

}  // namespace kv::fiscal
