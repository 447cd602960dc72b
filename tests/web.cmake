# The web page played in headless Chromium (short form: three parts, the keys, the speed).
# make test builds the page first (make web).
add_test(NAME web_page COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/web/page_test.py
         ${CMAKE_BINARY_DIR})
set_tests_properties(web_page PROPERTIES TIMEOUT 300)
