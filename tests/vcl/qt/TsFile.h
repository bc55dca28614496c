#pragma once

// The messages of a Qt Linguist .ts file, read with Qt's own XML reader.

#include <QFile>
#include <QList>
#include <QString>
#include <QXmlStreamReader>

/// One message; `type` is what lupdate or a translator left unfinished, vanished or obsolete.
struct TsMessage {
    QString context;
    QString source;
    QString translation;
    QString type;
};

/// The text of the element the reader stands on, with lupdate's <byte value="xN"/> marks as the
/// characters they stand for, and the text of any other element inside it (plural forms, length
/// variants) run together.
inline QString readTsText(QXmlStreamReader& xml) {
    QString text;
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
            text += xml.text();
            break;
        case QXmlStreamReader::StartElement:
            ++depth;
            if (xml.name() == QLatin1String("byte")) {
                const QString value = xml.attributes().value(QLatin1String("value")).toString();
                text += QChar(value.startsWith(QLatin1Char('x')) ? value.mid(1).toUInt(nullptr, 16)
                                                                 : value.toUInt());
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return text;
}

inline QList<TsMessage> readTs(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QList<TsMessage> messages;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = readTsText(xml);
        } else if (xml.name() == QLatin1String("message")) {
            messages.append({context, {}, {}, {}});
        } else if (xml.name() == QLatin1String("source")) {
            messages.back().source = readTsText(xml);
        } else if (xml.name() == QLatin1String("translation")) {
            messages.back().type = xml.attributes().value(QLatin1String("type")).toString();
            messages.back().translation = readTsText(xml);
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}
