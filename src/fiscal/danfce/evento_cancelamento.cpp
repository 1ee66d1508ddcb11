#include "fiscal/danfce/evento_cancelamento.h"

#include "fiscal/danfce/dados_danfce.h"
#include "fiscal/danfce/montagem_linhas.h"

#include "fiscal/danfce/percorrer_xml.h"

#include <QHash>

namespace kv::fiscal {

EventoCancelamento ler_evento_cancelamento(const QByteArray& procEvento)
{
    EventoCancelamento e;
    QString tipo, ambiente, dataEvento, dataRegistro;
    // Leaves by "parent/name": the request's infEvento and detEvento, then
    // the authority's answer (retEvento's infEvento, the only one with nProt).
    const QHash<QString, QString*> folhas{
        {QStringLiteral("infEvento/tpEvento"), &tipo},
        {QStringLiteral("infEvento/chNFe"), &e.chave},
        {QStringLiteral("infEvento/tpAmb"), &ambiente},
        {QStringLiteral("infEvento/dhEvento"), &dataEvento},
        {QStringLiteral("detEvento/nProt"), &e.protocoloAutorizacao},
        {QStringLiteral("detEvento/xJust"), &e.justificativa},
        {QStringLiteral("infEvento/nProt"), &e.protocoloEvento},
        {QStringLiteral("infEvento/dhRegEvento"), &dataRegistro},
        {QStringLiteral("infEvento/cStat"), &e.cStat},
        {QStringLiteral("infEvento/xMotivo"), &e.xMotivo},
    };
    const QString erro = percorrer_xml(procEvento, [&](const QString& chave, QXmlStreamReader& r) {
        QString* campo = folhas.value(chave);
        if (campo)
            *campo = r.readElementText().trimmed();
        return campo != nullptr;
    });
    if (!erro.isEmpty())
        throw DanfceInvalido(QStringLiteral("XML do evento danificado: ") + erro);
    if (tipo != QLatin1String("110111") || e.chave.size() != 44)
        throw DanfceInvalido(QStringLiteral("O arquivo não contém um evento de cancelamento de NFC-e"));
    e.homologacao = ambiente == QLatin1String("2");
    e.dataEvento = data_hora_impressa(dataEvento);
    e.dataRegistro = data_hora_impressa(dataRegistro);
    return e;
}

QList<LinhaDanfce> linhas_evento_cancelamento(const EventoCancelamento& e, int colunas)
{
    MontagemLinhas m(colunas);
    m.texto(QStringLiteral("EVENTO DE CANCELAMENTO DE NFC-e"), true, true);
    m.separador();
    // The key carries the series (positions 23-25) and the number (26-34).
    m.texto(QStringLiteral("NFC-e nº %1 Série %2").arg(e.chave.mid(25, 9), e.chave.mid(22, 3)), true, true);
    m.texto(QStringLiteral("Chave de Acesso"), true);
    m.texto(chave_em_grupos(e.chave), true, false, true);
    m.texto(QStringLiteral("Protocolo de autorização: ") + e.protocoloAutorizacao, true);
    m.separador();
    m.texto(QStringLiteral("Data do evento: ") + e.dataEvento);
    m.texto(QStringLiteral("Justificativa: ") + e.justificativa);
    m.separador();
    m.texto(QStringLiteral("Protocolo do evento: ") + e.protocoloEvento, true, true);
    m.texto(QStringLiteral("Registrado em: ") + e.dataRegistro, true);
    if (!e.cStat.isEmpty())
        m.texto(e.cStat + QStringLiteral(" - ") + e.xMotivo, true);
    if (e.homologacao) {
        m.separador();
        m.texto(QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), true, true);
    }
    return m.resultado();
}

}  // namespace kv::fiscal
