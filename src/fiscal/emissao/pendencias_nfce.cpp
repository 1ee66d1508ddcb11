#include "fiscal/emissao/pendencias_nfce.h"

#include "fiscal/emissao/cancelamento_nfce.h"
#include "fiscal/emissao/consulta_nfce.h"
#include "fiscal/emissao/transmissao_contingencia.h"

namespace kv::fiscal {

TratamentoNfce tratar_pendencia_nfce(const ContextoNfce& ctx, qint64 numero, const QString& justificativa,
                                     const ConfirmarCancelamento& confirmar)
{
    const auto linha = ler_linha_nfce(ctx.loja, numero);
    if (!linha || linha->resolvida() || linha->arquivada)
        return TratamentoNfce::SemPendencia;
    if (linha->contingencia)
        return transmitir_contingencia(ctx, numero).ok ? TratamentoNfce::Transmitida : TratamentoNfce::NaoTransmitida;

    switch (consultar_nfce_sem_protocolo(ctx, numero).situacao) {
    case SituacaoNaSefaz::Autorizada:
        if (venda_da_nfce_vigente(ctx.loja, *linha) && !(confirmar && confirmar(*linha)))
            return TratamentoNfce::AutorizadaComVenda;
        return cancelar_nfce(ctx, numero, justificativa).ok ? TratamentoNfce::Cancelada : TratamentoNfce::NaoResolvida;
    case SituacaoNaSefaz::Cancelada: return TratamentoNfce::Cancelada;
    case SituacaoNaSefaz::NaoEncontrada:
        return inutilizar_numero_nfce(ctx, linha->nfce_numero,
                                      linha->emissao.isValid() ? linha->emissao : ctx.relogio.today())
                       .ok
                   ? TratamentoNfce::Inutilizada
                   : TratamentoNfce::NaoResolvida;
    case SituacaoNaSefaz::Denegada:
    case SituacaoNaSefaz::Indefinida: break;
    }
    return TratamentoNfce::NaoResolvida;
}

ResultadoPendencias processar_pendencias(const ContextoNfce& ctx, const std::vector<LinhaNfce>& emVista,
                                         const QString& justificativa, const ConfirmarCancelamento& confirmar)
{
    ResultadoPendencias resultado;
    ctx.avisar(QStringLiteral("Examinando numeros não usados..."));
    resultado.lacunas = inutilizar_lacunas(ctx, emVista);
    for (const LinhaNfce& l : emVista) {
        if (l.resolvida() || l.arquivada)
            continue;
        ctx.avisar(QStringLiteral("Processando NFCe ") + QString::number(l.nfce_numero));
        resultado.linhas.push_back({l.numero, l.nfce_numero, tratar_pendencia_nfce(ctx, l.numero, justificativa, confirmar)});
    }
    return resultado;
}

ResultadoPendencias processar_pendencias_nfce(const ContextoNfce& ctx, const QString& justificativa)
{
    return processar_pendencias(ctx, linhas_nfce_desde(ctx.loja, inicio_tratamento_automatico(ctx.relogio.today())),
                                justificativa);
}

bool verificar_contingencias(data::Connection& loja, const QDate& hoje)
{
    return loja.scalar(QStringLiteral("select count(*) from nfce where NFCE_Emitida_em_Contingencia=true "
                                      "and NFCe_Transmitida is not true and nfce_cancelada is not true "
                                      "and NFCE_Numero_Inutilizado is not true and NFCe_Denegada is not true "
                                      "and NFCe_Arquivada is not true and nfce_data_emissao>=?"),
                       {inicio_tratamento_automatico(hoje)})
               .toLongLong()
           > 0;
}

}  // namespace kv::fiscal
