# The files an installation and the package hold; sourced by install_test and package_test.
expected=(usr/bin/kesto2 usr/share/man/man1/kesto2.1.gz usr/share/applications/kesto2.desktop
          usr/share/mime/packages/kesto2.xml usr/share/thumbnailers/kesto2.thumbnailer
          usr/share/doc/kesto2/copyright usr/share/doc/kesto2/changelog.gz)
