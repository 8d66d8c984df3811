#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace vzt {

/// One field of a query or a form.
struct KPRequestParameter {
    QString fieldName;
    QString value;

    bool isValid() const { return !fieldName.isEmpty() && !value.isEmpty(); }
    QString description() const;
};

/// One file of a multipart form.
struct KPMultipartPostDataParameter {
    QString fieldName;
    QString fileName;
    QString contentType;
    QByteArray data;

    bool isValid() const
    {
        return !fieldName.isEmpty() && !fileName.isEmpty() && !contentType.isEmpty() && !data.isEmpty();
    }
};

using KPRequestParameters = QList<KPRequestParameter>;
using KPMultipartFormData = QList<KPMultipartPostDataParameter>;

} // namespace vzt
