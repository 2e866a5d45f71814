# The product's identity, kept in one place: the application id that names the app everywhere
# (desktop entry, icon, AppStream, the single-instance bus name, notification hints), the
# publisher, web site and support address the windows show, and the release the package and
# metainfo name. The version is the project's. The code reads them through AppIdentity.
set(TAVRIN_APP_ID "org.tavrin.Tavrin")
set(TAVRIN_PUBLISHER "Tavrin")
set(TAVRIN_WEBSITE_HOST "tavrin.org")
set(TAVRIN_WEBSITE "https://${TAVRIN_WEBSITE_HOST}")
set(TAVRIN_SUPPORT_EMAIL "support@tavrin.org")
set(TAVRIN_RELEASE_DATE "2026-12-18")
set(TAVRIN_RELEASE_DATE_RFC2822 "Fri, 18 Dec 2026 12:00:00 +0000")
