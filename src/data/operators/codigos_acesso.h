#pragma once
// The access codes of the permissions table (`acessos`.`acesso`): an
// employee may do what a code guards only when it is granted to him, or when
// someone who holds it authorises that one operation.

namespace kv::data::codigo_acesso {

inline constexpr int ExcluirCliente = 100;           // delete a customer record
inline constexpr int FichaFinanceira = 170;          // open a customer's financial record ("Controle de convênio")
inline constexpr int FecharFichaFinanceira = 175;    // close and settle entries of the financial record, receive by cheque
inline constexpr int CadastroCliente = 200;          // create or change a customer
inline constexpr int Entrada = 211;                  // log in to the terminal (asked directly at start)
inline constexpr int TrocaDevolucao = 212;           // exchanges and returns ("Troca / Devolução")
inline constexpr int RegistrarPerdas = 213;          // register losses (utilities)
inline constexpr int AbrirGaveta = 215;              // open the cash drawer by hand (F3)
inline constexpr int ConferirPreVenda = 216;         // confer a pre-sale: the checker identifies himself by badge
inline constexpr int SuprimentoAcimaLimite = 217;    // a cash supply above the limit (asked always)
inline constexpr int TelaSangriaSuprimento = 218;    // open the withdrawal, supply and expense screen (asked directly)
inline constexpr int VendasRealizadas = 219;         // the completed-sales browser, cancelling a sale, changing its salesperson
inline constexpr int VenderSemEstoque = 220;         // sell although stock is short
inline constexpr int AlterarDescricao = 223;         // change an item's description
inline constexpr int ResumoTurno = 224;              // the shift summary and the shift list
inline constexpr int ReceberTitulo = 227;            // receive a receivable title at the counter (barcode "51")
inline constexpr int OrcamentosPreVendas = 235;      // open the archived quotes (F7) and the pending pre-sales (F9)
inline constexpr int Desconto = 236;                 // give a discount: an item below its minimum, the payment screen's discounts
inline constexpr int LimiteCredito = 237;            // exceed the customer's credit limit (asked always)
inline constexpr int Finalizar = 238;                // finish the sale (F5)
inline constexpr int FecharInventario = 240;         // close an inventory count
inline constexpr int LiberarMinimo = 241;            // release a sale whose total is below the minimum
inline constexpr int AlterarPreVenda = 245;          // load a pre-sale already loaded, delete, deactivate or clear pre-sales
inline constexpr int ResetarNfce = 246;              // reset the NFC-e number of a sale
inline constexpr int PagarTitulo = 252;              // pay a payable title at the counter (barcode "53")
inline constexpr int ExcluirLancamentoFicha = 5000;  // delete an entry of the financial record
inline constexpr int ExcluirLancamentoDeVenda = 5001;  // delete an entry of the financial record that came from a sale
inline constexpr int DescontoFicha = 5002;           // give a discount in the financial record
inline constexpr int DevolucaoFicha = 5003;          // return goods from the financial record

} // namespace kv::data::codigo_acesso
