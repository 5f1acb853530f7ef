// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/MessageText.h"

#include "platform/TextFormat.h"

namespace cv {

namespace {
MessageResolver g_resolver = nullptr;
}

void setMessageResolver(MessageResolver resolver) {
    g_resolver = resolver;
}

MessageText MessageText::keyed(QString key, QVariantList args) {
    MessageText m;
    m.m_key = std::move(key);
    m.m_args = std::move(args);
    return m;
}

MessageText MessageText::keyedText(QString key, QString text) {
    MessageText m;
    m.m_key = std::move(key);
    m.m_plain = std::move(text);
    m.m_resolved = true;
    return m;
}

QString MessageText::text() const {
    // An empty key means plain text, and a resolved message has brought its text with it. In both
    // cases the resolver is not asked.
    if (m_key.isEmpty() || m_resolved)
        return m_plain;
    QString format = g_resolver ? g_resolver(m_key) : QString();
    if (format.isEmpty()) {
        // No catalogue loaded (a bare platform test): show the key and its arguments.
        format = m_key;
        // One placeholder per argument, so that FormatText shows them all: the key MSG_X with two
        // arguments becomes "MSG_X %s %s".
        for (int i = 0; i < m_args.size(); ++i)
            format += QLatin1String(" %s");
    }
    // Without arguments the format is returned as it stands, its placeholders and percent signs
    // untouched.
    return m_args.isEmpty() ? format : FormatText(format, m_args);
}

} // namespace cv
