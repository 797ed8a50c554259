# cpack in the build folder makes lexiprobe_<version>_<arch>.deb of everything
# `cmake --install` puts in place, installed under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lexiprobe)
set(CPACK_PACKAGE_VENDOR "The Lexiprobe developers")
set(CPACK_PACKAGE_CONTACT "The Lexiprobe developers <maintainers@lexiprobe.example>"
    CACHE STRING "Maintainer of the Debian package")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://lexiprobe.github.io/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "vocabulary trainer for lists of foreign words")
# Lines of the control file's long description, as dpkg shows them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Lexiprobe keeps lists of foreign words, each with up to five translations,"
    "a text of phrases and a priority from 1 to 5, in plain word files. You"
    "edit them, page through them, learn them in a timed slide show and get"
    "questioned on them; a right answer lowers a word's priority, a wrong one"
    "sets it back to 5.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links come from dpkg-shlibdeps. Qt loads more at
# run time, which no link line shows: on Debian 12 the X11 platform plugin
# (libqxcb) ships in libqt6gui6 and the SVG icon and image plugins in
# libqt6svg6, both linked and so named by dpkg-shlibdeps already (the package
# test checks they stay there). The windows ask for Liberation Serif and
# Sans, the metric twins of the fonts the layout was drawn for, then DejaVu
# Sans: together they draw Latin, Greek, Cyrillic, Arabic and Hebrew (DejaVu
# Core is 3 MB installed), so both are needed.
# The fonts for the other major scripts are recommended, which apt installs
# by default: Lexiprobe keeps and edits every script without them, and only
# shows an empty box for a glyph no font has, so a system that reads only
# Latin lists may leave out the 107 MB they take together (sizes installed,
# Debian 12):
#   fonts-noto-ui-core      5 MB  Devanagari, Thai, Bengali, Tamil and the
#                                 other Indic scripts, Khmer, Lao, Arabic; the
#                                 "UI" cut, with the compact line height a
#                                 fixed-height box needs (fonts-noto-core, 42 MB,
#                                 has the same scripts in the taller cut)
#   fonts-noto-cjk         91 MB  Chinese, Japanese, Korean: the only CJK
#                                 fonts of the Noto and DejaVu families
#   fonts-noto-color-emoji 11 MB  emoji in colour, with skin tones and flags
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-ui-core, fonts-noto-cjk, fonts-noto-color-emoji")

include(CPack)
