#pragma once
// A person's contacts (`cliente1`): people to call at a customer or
// supplier. The table has no key of its own: a contact is told by its
// values.

#include "customers/ficha_cliente.h"
#include "data/connection.h"

#include <QList>

namespace kv::customers {

// By name.
QList<ContatoCliente> contatos_do_cliente(data::Connection& shared, int codigo);

// A contact needs a name or a telephone.
bool contato_completo(const ContatoCliente& contato);

// Writes a new contact (`anterior` empty) or replaces `anterior`, one row
// of it, in a transaction; the name upper-cased, the e-mail lower-cased,
// text cut to the column sizes.
void gravar_contato(data::Connection& shared, int codigo, const ContatoCliente& contato,
                    const std::optional<ContatoCliente>& anterior = std::nullopt);

// Removes one row of that contact.
void apagar_contato(data::Connection& shared, int codigo, const ContatoCliente& contato);

} // namespace kv::customers
