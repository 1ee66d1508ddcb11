#include "sim/sefaz/status_codes.h"

#include <map>

namespace kv::sim {

std::string motivo(int cStat)
{
    static const std::map<int, std::string> texts = {
        {100, "Autorizado o uso da NF-e"},
        {101, "Cancelamento de NF-e homologado"},
        {102, "Inutilização de número homologado"},
        {103, "Lote recebido com sucesso"},
        {104, "Lote processado"},
        {105, "Lote em processamento"},
        {106, "Lote não localizado"},
        {107, "Serviço em Operação"},
        {108, "Serviço Paralisado Momentaneamente (curto prazo)"},
        {109, "Serviço Paralisado sem Previsão"},
        {110, "Uso Denegado"},
        {111, "Consulta cadastro com uma ocorrência"},
        {112, "Consulta cadastro com mais de uma ocorrência"},
        {128, "Lote de Evento Processado"},
        {135, "Evento registrado e vinculado a NF-e"},
        {150, "Autorizado o uso da NF-e, autorização fora de prazo"},
        {155, "Cancelamento homologado fora de prazo"},
        {205, "Rejeição: NF-e está denegada na base de dados da SEFAZ"},
        {206, "Rejeição: NF-e já está inutilizada na Base de dados da SEFAZ"},
        {213, "Rejeição: CNPJ-Base do Emitente difere do CNPJ-Base do Certificado Digital"},
        {215, "Rejeição: Falha no schema XML"},
        {217, "Rejeição: NF-e não consta na base de dados da SEFAZ"},
        {222, "Rejeição: Protocolo de Autorização de Uso difere do cadastrado"},
        {225, "Rejeição: Falha no Schema XML do lote de NFe"},
        {226, "Rejeição: Código da UF do Emitente diverge da UF autorizadora"},
        {236, "Rejeição: Chave de Acesso com dígito verificador inválido"},
        {241, "Rejeição: Um número da faixa já foi utilizado"},
        {243, "Rejeição: XML Mal Formado"},
        {252, "Rejeição: Ambiente informado diverge do Ambiente de recebimento"},
        {253, "Rejeição: Digito Verificador da chave de acesso composta inválida"},
        {256, "Rejeição: Uma NF-e da faixa já está inutilizada na Base de dados da SEFAZ"},
        {259, "Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF"},
        {280, "Rejeição: Certificado Transmissor inválido"},
        {281, "Rejeição: Certificado Transmissor Data Validade"},
        {282, "Rejeição: Certificado Transmissor sem CNPJ"},
        {283, "Rejeição: Certificado Transmissor - erro Cadeia de Certificação"},
        {290, "Rejeição: Certificado Assinatura inválido"},
        {291, "Rejeição: Certificado Assinatura Data Validade"},
        {297, "Rejeição: Assinatura difere do calculado"},
        {298, "Rejeição: Assinatura difere do padrão do Sistema"},
        {394, "Rejeição: Nota Fiscal sem a informação do QR-Code"},
        {452, "Rejeição: Solicitada resposta síncrona para Lote com mais de uma NF-e (indSinc=1)"},
        {462, "Rejeição: Código Identificador do CSC no QR-Code não cadastrado na SEFAZ"},
        {464, "Rejeição: Código de Hash no QR-Code difere do calculado"},
        {491, "Rejeição: O tpEvento informado inválido"},
        {493, "Rejeição: Evento não atende o Schema XML específico"},
        {494, "Rejeição: Chave de Acesso inexistente"},
        {501, "Rejeição: Prazo de cancelamento superior ao previsto na Legislação"},
        {502, "Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos correspondentes"},
        {563, "Rejeição: Já existe pedido de Inutilização com a mesma faixa de inutilização"},
        {573, "Rejeição: Duplicidade de Evento"},
        {574, "Rejeição: O autor do evento diverge do emissor da NF-e"},
        {703, "Rejeição: Data-Hora de Emissão posterior ao horário de recebimento"},
    };
    const auto found = texts.find(cStat);
    return found != texts.end() ? found->second : "Rejeição: código " + std::to_string(cStat);
}

}  // namespace kv::sim
