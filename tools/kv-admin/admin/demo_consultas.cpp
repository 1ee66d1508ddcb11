#include "tools/kv-admin/admin/demo_consultas.h"

namespace kv::admin {

void fill_demo_consultas_terminal(data::Connection& terminal)
{
    terminal.exec(QStringLiteral("update path set host_dez_ws=?, KV_Enviar_XML_Servico=?"),
                  {QStringLiteral("127.0.0.1"), true});
}

} // namespace kv::admin
