#include "networking/request/KPRequestParameter.h"

namespace vzt {

QString KPRequestParameter::description() const
{
    return QString::asprintf("<KPRequestParameter : %p> {\n\tFieldname: %s\n\tValue: %s\n}",
        static_cast<const void*>(this), qUtf8Printable(fieldName), qUtf8Printable(value));
}

} // namespace vzt
