// The card client library's C functions over a script: each PW_iExecTransac
// hands back the next step's captures, the pin pad shows one message before
// it reads the card, and every call is recorded for the test to read
// through falso_chamadas().

#include "payments/interface_c_tef.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace pw = kv::payments::pw;

namespace {

// These values are the numbers the tests pass to falso_cenario.
enum Cenario { Aprovada = 1, PendenteAntes = 2, CanceladaNoMenu = 3 };

// passo counts PW_iExecTransac calls since the last PW_iNewTransac, and eventos counts
// PW_iPPEventLoop calls since the last card read. pendente_resolvida is set by any confirmation,
// and resultados answers PW_iGetResult by info id.
struct Estado {
    int cenario = Aprovada;
    int passo = 0;
    int eventos = 0;
    bool pendente_resolvida = false;
    std::string chamadas;
    std::map<int, std::string> resultados;
};

Estado& estado()
{
    // One state per loaded copy of the library, shared by the test and the adapter because both
    // use the same handle.
    static Estado e;
    return e;
}

void anotar(const std::string& linha)
{
    estado().chamadas += linha + "\n";
}

// Copies at most tamanho-1 characters and always ends with a terminator, so a longer text is cut
// short.
void copiar(char* destino, std::size_t tamanho, const std::string& texto)
{
    std::strncpy(destino, texto.c_str(), tamanho - 1);
    destino[tamanho - 1] = '\0';
}

PW_GetData item(PwByte tipo, PwWord id, const std::string& prompt)
{
    // The struct is zeroed first, so every field not set here reads as zero or empty.
    PW_GetData d{};
    d.bTipoDeDado = tipo;
    d.wIdentificador = id;
    copiar(d.szPrompt, sizeof d.szPrompt, prompt);
    return d;
}

// Choosing the second option makes the adapter send the value "2" back to the library.
PW_GetData menu_credito_debito()
{
    PW_GetData d = item(pw::DAT_MENU, pw::INFO_CARDTYPE, "TIPO DE CARTAO");
    d.bNumOpcoesMenu = 2;
    copiar(d.vszTextoMenu[0], 41, "CREDITO");
    copiar(d.vszValorMenu[0], 256, "1");
    copiar(d.vszTextoMenu[1], 41, "DEBITO");
    copiar(d.vszValorMenu[1], 256, "2");
    return d;
}

// These values come back through PW_iGetResult; for example, INFO_TOTAMNT "1050" is read as 10.5.
void aprovar()
{
    auto& r = estado().resultados;
    r[pw::INFO_RESULTMSG] = "TRANSACAO APROVADA";
    r[pw::INFO_AUTEXTREF] = "000123";
    r[pw::INFO_AUTHSYST] = "REDE";
    r[pw::INFO_CARDNAMESTD] = "MASTERCARD";
    r[pw::INFO_AUTHCODE] = "A1B2C3";
    r[pw::INFO_TOTAMNT] = "1050";
    r[pw::INFO_DATETIME] = "20260504101500";
    r[pw::INFO_INSTALLMENTS] = "1";
    r[pw::INFO_CARDTYPE] = "2";
    r[pw::INFO_REQNUM] = "R1";
    r[pw::INFO_AUTLOCREF] = "L1";
    r[pw::INFO_VIRTMERCH] = "V1";
    r[pw::INFO_RCPTMERCH] = "VIA DO ESTABELECIMENTO";
    r[pw::INFO_RCPTCHOLDER] = "VIA DO CLIENTE";
    r[pw::INFO_CNFREQ] = "1";
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void falso_cenario(int cenario)
{
    // Replacing the whole state clears the record, both counters, the pending flag and all
    // results.
    estado() = Estado{};
    estado().cenario = cenario;
}

__attribute__((visibility("default"))) const char* falso_chamadas()
{
    // The pointer refers to the stored record, so any later recorded call can invalidate it.
    return estado().chamadas.c_str();
}

__attribute__((visibility("default"))) PwInt16 PW_iInit(const char* pasta)
{
    // Records only whether a folder was given, not its path.
    anotar(std::string("PW_iInit ") + (pasta ? "pasta" : "nula"));
    return pw::OK;
}

__attribute__((visibility("default"))) PwInt16 PW_End()
{
    anotar("PW_End");
    return pw::OK;
}

__attribute__((visibility("default"))) PwInt16 PW_iNewTransac(PwByte operacao)
{
    anotar("PW_iNewTransac " + std::to_string(operacao));
    // Restarting the step count makes each new transaction begin its script at step 0.
    estado().passo = 0;
    return pw::OK;
}

__attribute__((visibility("default"))) PwInt16 PW_iAddParam(PwWord info, const char* valor)
{
    anotar("PW_iAddParam " + std::to_string(info) + " " + valor);
    return pw::OK;
}

__attribute__((visibility("default"))) PwInt16 PW_iExecTransac(PW_GetData itens[], PwInt16* quantos)
{
    Estado& e = estado();
    // Post-increment, so the recorded number is the step now being served.
    const int passo = e.passo++;
    anotar("PW_iExecTransac " + std::to_string(passo));
    // Until some confirmation arrives, every execution reports a pending transaction with
    // references R9, L9, 000099, V9 and REDE.
    if (e.cenario == PendenteAntes && !e.pendente_resolvida) {
        e.resultados[pw::INFO_RESULTMSG] = "TRANSACAO PENDENTE REDE 000099";
        e.resultados[pw::INFO_PNDAUTHSYST] = "REDE";
        e.resultados[pw::INFO_PNDVIRTMERCH] = "V9";
        e.resultados[pw::INFO_PNDREQNUM] = "R9";
        e.resultados[pw::INFO_PNDAUTLOCREF] = "L9";
        e.resultados[pw::INFO_PNDAUTEXTREF] = "000099";
        return pw::FROMHOSTPENDTRN;
    }
    // The cancel scenario serves the menu on every execution and never moves on.
    if (e.cenario == CanceladaNoMenu) {
        e.resultados[pw::INFO_CNFREQ] = "1";
        e.resultados[pw::INFO_REQNUM] = "R5";
        itens[0] = menu_credito_debito();
        *quantos = 1;
        return pw::MOREDATA;
    }
    // Once the pending transaction is resolved, the next execution approves straight away.
    if (e.cenario == PendenteAntes) {
        aprovar();
        return pw::OK;
    }
    // Steps 0 to 3 each ask for more data, and from step 4 onwards the transaction is approved.
    switch (passo) {
    case 0:
        itens[0] = menu_credito_debito();
        *quantos = 1;
        return pw::MOREDATA;
    case 1: {
        itens[0] = item(pw::DAT_TYPED, 0x70, "DIGITE O CODIGO");
        itens[0].bOcultarDadosDigitados = 1;
        itens[0].bTiposEntradaPermitidos = 1;
        itens[0].bTamanhoMinimo = 4;
        itens[0].bTamanhoMaximo = 6;
        itens[1] = item(pw::DAT_DSPCHECKOUT, 0x71, "PROCESSANDO");
        *quantos = 2;
        return pw::MOREDATA;
    }
    case 2:
        itens[0] = item(pw::DAT_CARDINF, 0x72, "");
        *quantos = 1;
        return pw::MOREDATA;
    case 3:
        // The QR text is stored as a result, so the adapter reads it by id while the prompt only
        // says to read it.
        e.resultados[pw::INFO_AUTHPOSQRCODE] = "00020101QR";
        itens[0] = item(pw::DAT_DSPQRCODE, 0x73, "LEIA O QR CODE");
        *quantos = 1;
        return pw::MOREDATA;
    default:
        aprovar();
        return pw::OK;
    }
}

// Ids never set answer NOTHING. Results persist across transactions until falso_cenario clears
// them.
__attribute__((visibility("default"))) PwInt16 PW_iGetResult(PwInt16 info, char* destino, PwUint32 tamanho)
{
    const auto& r = estado().resultados;
    const auto achado = r.find(info);
    if (achado == r.end())
        return pw::NOTHING;
    copiar(destino, tamanho, achado->second);
    return pw::OK;
}

__attribute__((visibility("default"))) PwInt16 PW_iConfirmation(PwUint32 status, const char* requisicao,
                                                               const char* local, const char* externa,
                                                               const char* estabelecimento, const char* rede)
{
    anotar("PW_iConfirmation " + std::to_string(status) + " " + requisicao + " " + local + " " + externa + " " +
           estabelecimento + " " + rede);
    // Any confirmation, whatever its status, marks the pending transaction as resolved.
    estado().pendente_resolvida = true;
    return pw::OK;
}

__attribute__((visibility("default"))) PwInt16 PW_iPPGetCard(PwWord indice)
{
    anotar("PW_iPPGetCard " + std::to_string(indice));
    // Each card read restarts the event sequence.
    estado().eventos = 0;
    return pw::OK;
}

__attribute__((visibility("default"))) PwInt16 PW_iPPEventLoop(char* display, PwUint32 tamanho)
{
    // The first call shows the message, the second reports nothing, and the third and every later
    // call records the end and returns OK.
    switch (estado().eventos++) {
    case 0:
        copiar(display, tamanho, "INSIRA OU PASSE O CARTAO");
        return pw::DISPLAY;
    case 1:
        return pw::NOTHING;
    default:
        anotar("PW_iPPEventLoop fim");
        return pw::OK;
    }
}

__attribute__((visibility("default"))) PwInt16 PW_iPPAbort()
{
    anotar("PW_iPPAbort");
    return pw::OK;
}

// Stands in for pin pad steps the scripts never reach: each one records its name and answers
// CANCEL.
#define KV_PASSO_SEM_USO(nome)                                                                                      \
    __attribute__((visibility("default"))) PwInt16 nome(PwWord)                                                     \
    {                                                                                                               \
        anotar(#nome);                                                                                              \
        return pw::CANCEL;                                                                                          \
    }
KV_PASSO_SEM_USO(PW_iPPGetPIN)
KV_PASSO_SEM_USO(PW_iPPGetData)
KV_PASSO_SEM_USO(PW_iPPGoOnChip)
KV_PASSO_SEM_USO(PW_iPPFinishChip)
KV_PASSO_SEM_USO(PW_iPPConfirmData)
KV_PASSO_SEM_USO(PW_iPPPositiveConfirmation)
KV_PASSO_SEM_USO(PW_iPPGenericCMD)
KV_PASSO_SEM_USO(PW_iPPTestKey)

__attribute__((visibility("default"))) PwInt16 PW_iPPRemoveCard()
{
    anotar("PW_iPPRemoveCard");
    return pw::OK;
}

} // extern "C"
