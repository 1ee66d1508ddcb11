#include "tools/kv-admin/admin/demo_mail.h"

namespace kv::admin {

void fill_demo_mail(data::Connection& shop)
{
    shop.exec(QStringLiteral("update confignf set smtp_host=?,smtp_porta=?,smtp_user=?,smtp_senha=?,smtp_ssl=?,smtp_tls=?"),
              {QStringLiteral("127.0.0.1"), QString::number(kDemoMailPort), kDemoMailUser, kDemoMailPassword, false,
               false});
}

} // namespace kv::admin
