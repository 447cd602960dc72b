# make fresh-test (as root): the README's two commands on a new minimal Debian machine
# (scripts/fresh-machine): make run headless through the whole show, its frames checked,
# then make test. Nothing installed on this machine is seen there.
.PHONY: fresh-test
fresh-test:
	@scripts/install-deps scripts/deps/on-demand/fresh.txt
	@scripts/fresh-machine scripts/fresh-test $(JOBS)
